// SPDX-License-Identifier: GPL-3.0-or-later
// label_place_probe: the labels of the table of diagrams as the desktop places them, one call a
// line: the page's request, a tab, and the desktop's place as the page's bridge writes it, so that
// the WebAssembly module in Node can be held to them.
#include <cstdio>

#include <QGuiApplication>

#include "label_calls.h"

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    using namespace carovana;
    for (const testing::LabelCase& c : testing::LabelCases()) {
        testing::ForEachLabelCall(c, [](const testing::LabelCall& call, const std::optional<QRectF>& box) {
            std::printf("%s\t%s\n", page::LabelRequestText(testing::RequestOf(call)).c_str(), testing::PlaceJson(box).c_str());
        });
    }
    return 0;
}
