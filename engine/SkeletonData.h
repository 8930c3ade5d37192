#pragma once
// Skeleton files of our own format, read by the skeletal animation runtime.
//
// "<name>.atlas" (text, the common texture-atlas layout): a page line naming the image file,
// optional page keys ("size: w,h", ...), then one block per region:
//
//     borlo.png
//     size: 512,512
//     borlo_body
//       xy: 2, 2
//       size: 100, 120
//
// A region is a rectangle of the page image in pixels, origin top-left. Unknown keys are
// skipped, so atlases carrying "rotate", "orig", "offset" or "index" lines also load
// (rotated regions are not supported and are drawn unrotated).
//
// "<name>.json":
//
//     {
//       "bones": [                                   // parents come before children
//         {"name": "root"},
//         {"name": "body", "parent": "root", "x": 0, "y": 40,
//          "rotation": 0, "scaleX": 1, "scaleY": 1}
//       ],
//       "slots": [                                   // drawing order, back to front
//         {"name": "body", "bone": "body", "region": "borlo_body",
//          "x": 0, "y": 0, "rotation": 0, "width": 100, "height": 120}
//       ],
//       "animations": {
//         "stand": {
//           "duration": 1.0,                          // optional; else the last key's time
//           "bones": {
//             "body": {
//               "rotate":    [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 4}],
//               "translate": [{"time": 0, "x": 0, "y": 0}],
//               "scale":     [{"time": 0, "x": 1, "y": 1}]
//             }
//           }
//         }
//       }
//     }
//
// Units: lengths in skeleton units (multiplied by the load scale), y up, angles in degrees
// counter-clockwise. A bone's local transform is translate(x, y) · rotate(rotation) ·
// scale(scaleX, scaleY); timelines add their rotation and translation to the setup pose and
// multiply its scale. Keys interpolate linearly; before the first key the first value holds,
// after the last the last. A slot draws its region centred at (x, y) in its bone's space,
// rotated by "rotation", stretched to width × height. Missing numbers default to 0 (scale 1).
