// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/window_font.h"

#include <QFontMetrics>

namespace carovana {

namespace {
constexpr int kLargestPixelSize = 12;
constexpr int kSmallestPixelSize = 8;
constexpr int kMaxLineHeight = 13;  // two rows of labels 15 pixels apart, two lines in a 25-pixel legend

struct Sample {
    const char* text;
    int width;
};
// The widest texts, each in the narrowest box that shows it.
constexpr Sample kSamples[] = {{"50.000", 33}, {"00h00m00s", 57}, {"complessivo", 57}};

bool Fits(const QFont& font) {
    const QFontMetrics metrics(font);
    if (metrics.height() > kMaxLineHeight) return false;
    for (const Sample& s : kSamples) {
        if (metrics.horizontalAdvance(QString::fromLatin1(s.text)) > s.width) return false;
    }
    return true;
}
}  // namespace

QFont WindowFont(const QFont& base) {
    QFont font = base;
    font.setStretch(QFont::Condensed);
    for (int size = kLargestPixelSize; size > kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (Fits(font)) return font;
    }
    font.setPixelSize(kSmallestPixelSize);
    return font;
}

}  // namespace carovana
