/*
 * Splits a line of UTF-8 text into runs of one direction and puts them in the order they appear on
 * screen, from left to right. FriBidi gives each letter an embedding level, neighbouring letters
 * of equal level are joined into runs, and the runs are then reordered. Levels are worked out per
 * letter but runs are cut by byte, so the start offsets from decoding link the two. The
 * paragraph's direction is an input to the split; isRightToLeftParagraph can supply it.
 */
#include "engine/BidiText.h"

#include <fribidi.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

std::vector<FriBidiCharType> bidiTypes(const std::u32string& letters) {
    std::vector<FriBidiCharType> types(letters.size());
    // The cast relies on char32_t and FriBidiChar both being 32-bit code points, so no copy is
    // needed.
    fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(letters.data()),
                           static_cast<FriBidiStrIndex>(letters.size()), types.data());
    return types;
}

// Embedding levels of the line's letters (odd: right to left), rules P2 to I2 and L1.
std::vector<FriBidiLevel> embeddingLevels(const std::u32string& letters, bool rightToLeft) {
    const auto* chars = reinterpret_cast<const FriBidiChar*>(letters.data());
    const auto length = static_cast<FriBidiStrIndex>(letters.size());
    std::vector<FriBidiCharType> types = bidiTypes(letters);
    std::vector<FriBidiBracketType> brackets(letters.size());
    // Bracket types let a pair of brackets take one direction together, instead of each side
    // following its own neighbours.
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(letters.size());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    const FriBidiLevel paragraphLevel = rightToLeft ? 1 : 0;
    // A result of 0 means failure. Every letter then gets the paragraph's level, which makes the
    // line a single run.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base,
                                            levels.data()) == 0) {
        logLine("text: the bidirectional algorithm failed; the line keeps its order");
        std::fill(levels.begin(), levels.end(), paragraphLevel);
        return levels;
    }
    // L1: spaces that end the line take the paragraph's level.
    for (size_t i = letters.size(); i > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i - 1]); --i)
        levels[i - 1] = paragraphLevel;
    return levels;
}

struct LeveledRun {
    size_t begin, end;  // bytes of the line
    FriBidiLevel level;
};

// Rule L2: from the highest level down to the lowest odd one, every sequence of runs at that
// level or above reverses.
void reorder(std::vector<LeveledRun>& runs) {
    // lowestOdd starts above every valid level, so a line without right-to-left runs skips the
    // loop below and keeps its order.
    FriBidiLevel highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 1;
    for (const LeveledRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2) lowestOdd = std::min(lowestOdd, run.level);
    }
    // Runs A B C D E at levels 0 1 2 1 0 show how it works: level 2 reverses C alone, then level 1
    // reverses B C D, giving A D C B E.
    for (FriBidiLevel level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto first = runs.begin(); first != runs.end();) {
            if (first->level < level) {
                ++first;
                continue;
            }
            auto last = std::find_if(first, runs.end(),
                                     [level](const LeveledRun& run) { return run.level < level; });
            // Only whole runs change places; the letters inside each keep their reading order.
            std::reverse(first, last);
            first = last;
        }
    }
}

}  // namespace

bool isRightToLeftParagraph(const std::string& text) {
    std::u32string letters = decodeUtf8(text);
    std::vector<FriBidiCharType> types = bidiTypes(letters);
    // Text without any strongly directed letter, such as digits alone, is not reported as right to
    // left.
    return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) ==
           FRIBIDI_PAR_RTL;
}

std::vector<DirectionalRun> visualRuns(const std::string& line, bool rightToLeftParagraph) {
    std::vector<size_t> starts;
    std::u32string letters = decodeUtf8(line, &starts);
    std::vector<FriBidiLevel> levels = embeddingLevels(letters, rightToLeftParagraph);
    std::vector<LeveledRun> runs;
    for (size_t i = 0; i < letters.size(); ++i) {
        // A letter ends where the next begins, and the last one ends with the line. One Latin
        // letter followed by two Hebrew ones starts at bytes 0, 1 and 3 of 5, giving the runs 0 to
        // 1 and 1 to 5.
        size_t end = i + 1 < letters.size() ? starts[i + 1] : line.size();
        if (!runs.empty() && runs.back().level == levels[i]) {
            runs.back().end = end;
        } else {
            runs.push_back({starts[i], end, levels[i]});
        }
    }
    // Must come after the joining above, which needs the letters in reading order to extend each
    // run's byte range.
    reorder(runs);
    std::vector<DirectionalRun> out;
    for (const LeveledRun& run : runs)
        out.push_back({line.substr(run.begin, run.end - run.begin), run.level % 2 == 1});
    return out;
}

}  // namespace engine
