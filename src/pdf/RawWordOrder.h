#pragma once

// The words of a page as Poppler's text page builds them in content-stream
// order, and what its reading-order analysis would do to them that changes
// words: join a word split at overlapping glyphs, drop a word overprinted on
// itself, join a letter-spaced line. Plain data: no Poppler types.

#include <QRectF>

#include <cstdint>
#include <vector>

namespace tf {

struct PageWord
{
    int rotation = 0; // 0..3, quarter turns of the writing direction
    double fontSize = 0;
    double baseline = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int charPos = 0; // the first letter's place in the page's content
    int charEnd = 0; // one past the last letter's
    // Identities of the fonts of the first and last letters (equal pointers,
    // same font).
    const void *firstFont = nullptr;
    const void *lastFont = nullptr;
    std::uint32_t textStart = 0; // the word's letters in PageWords::letters
    std::uint32_t length = 0;
    // Where the last letter ends along the writing direction (Poppler's
    // edge after the last letter).
    double endEdge = 0;
    // The baseline's direction on the page as shown, in degrees
    // counter-clockwise (TextRun::angle).
    double angle = 0;
};

struct PageWords
{
    std::vector<PageWord> words;
    std::vector<std::uint32_t> letters; // Unicode code points
    // Each letter's leading edge along its word's writing direction (x for
    // rotations 0 and 2, y for 1 and 3), as Poppler's text words keep them.
    std::vector<double> edges;
};

// One run to give: the raw words it is made of, in order, and its box.
struct JoinedWord
{
    std::vector<std::uint32_t> parts;
    QRectF box;
};

// The runs reading order would give for the raw words, in raw order.
std::vector<JoinedWord> joinAsReadingOrderDoes(const PageWords &page);

} // namespace tf
