#!/usr/bin/python3
"""Writes every art asset into the build's asset folder.

    generate.py --out DIR [--contact FILE.png] [--jobs N]

Frames come from the frame modules (scene, objects, ui: each `frames()` returns (name, surface)
pairs) and are packed into the seven sheets; skeletons, logos and the particle effect are written
beside them. The output depends only on this code: fixed seeds, sorted iteration, no timestamps.
"""

import argparse
import importlib
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw  # noqa: E402
import pack  # noqa: E402

FRAME_MODULES = ("scene", "objects", "ui")
WEBP_QUALITY = 92


def _available(module):
    return os.path.exists(os.path.join(HERE, module + ".py"))


def _tasks(modules):
    """Drawing tasks: a module may split itself through `tasks()` (picklable (function, args)
    pairs, each returning frames); otherwise its whole `frames()` is one task."""
    out = []
    for module in modules:
        if not _available(module):
            continue
        mod = importlib.import_module(module)
        if hasattr(mod, "tasks"):
            out += [(module, fn.__name__, args) for fn, args in mod.tasks()]
        else:
            out.append((module, "frames", ()))
    return out


def _run_task(task):
    module, fn, args = task
    mod = importlib.import_module(module)
    frames = getattr(mod, fn)(*args)
    return [(name, draw.to_rgba_array(surf)) for name, surf in frames]


def _write_sheet(job):
    index, items, images, out_dir = job
    return index, pack.write_sheet(index, items, images, out_dir, WEBP_QUALITY)


def _write_extra(job):
    module, out_dir = job
    importlib.import_module(module).write(out_dir)
    return module


def collect(pool, modules):
    frames = {}
    owners = {}
    tasks = _tasks(modules)
    for task, result in zip(tasks, pool.map(_run_task, tasks, chunksize=1)):
        for name, img in result:
            if name in frames:
                # Two modules drew the same frame: keep the first module's, say so.
                print("art: frame %s drawn by %s and %s; keeping %s's"
                      % (name, owners[name], task[0], owners[name]), file=sys.stderr)
                continue
            frames[name] = img
            owners[name] = task[0]
    return frames


def main():
    if os.environ.get("PYTHONHASHSEED") != "0":
        # Set iteration order follows string hashes; fix them so every run draws the same.
        os.execve(sys.executable, [sys.executable] + sys.argv, dict(os.environ, PYTHONHASHSEED="0"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--contact")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--modules", default=",".join(FRAME_MODULES),
                        help="frame modules to draw (for working on one of them)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    start = time.monotonic()

    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(max(1, args.jobs)) as pool:
        extras = [m for m in ("skeletons", "logos", "particles") if _available(m)]
        pending = pool.map_async(_write_extra, [(m, args.out) for m in extras], chunksize=1)
        frames = collect(pool, [m for m in args.modules.split(",") if m])
        groups = pack.assign(sorted(frames.items()))
        jobs = [(i, groups[i], {n: frames[n] for n, _, _ in groups[i]}, args.out)
                for i in range(pack.SHEET_COUNT)]
        jobs.sort(key=lambda j: -sum(w * h for _, w, h in j[1]))  # biggest first
        sheets = dict(pool.map(_write_sheet, jobs, chunksize=1))
        pending.get()

    print("art: %d frames in %d sheets, %.1f s" % (len(frames), len(sheets), time.monotonic() - start))
    if args.contact:
        import contact
        contact.write(args.contact, args.out, [sheets[i] for i in range(pack.SHEET_COUNT)])


if __name__ == "__main__":
    main()
