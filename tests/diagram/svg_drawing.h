// SPDX-License-Identifier: GPL-3.0-or-later
// What an SVG of the diagram draws, in its order: each shape with the pen and brush it is drawn
// with, and each text, as the toolkit's SVG writer puts them in groups that carry the pen.
#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

namespace carovana::testing {

// Flattens an SVG into a list of shapes in document order, which can be compared with ==.
// SvgShapes goes through the XML once with a stack of pens, one for each open element, so a shape
// carries what the groups around it set, overridden by its own attributes. NumbersAsPoints reads
// the corners of paths and polylines by pairing the numbers in their text. Transforms are not
// read, so points stay in the element's own coordinates.
struct SvgShape {
    QString kind;  // "path", "polyline", "circle", "rect" or "text"
    QString stroke, strokeWidth, fill;
    bool dashed = false;
    std::vector<QPointF> points;  // a path's or polyline's corners, a circle's centre, a rect's corners
    QString text;
    bool operator==(const SvgShape&) const = default;
};

inline std::vector<QPointF> NumbersAsPoints(const QString& text) {
    // Command letters and separators fall between the matches: "M10,20 L30,5.5" gives (10, 20) and
    // (30, 5.5).
    static const QRegularExpression number("-?[0-9]+(\\.[0-9]+)?(e-?[0-9]+)?");
    std::vector<double> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();) numbers.push_back(it.next().captured().toDouble());
    std::vector<QPointF> points;
    // Testing k + 1 leaves out an unpaired last number and, the size being unsigned, also holds
    // for no numbers.
    for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) points.emplace_back(numbers[k], numbers[k + 1]);
    return points;
}

inline std::vector<SvgShape> SvgShapes(const QByteArray& svg) {
    struct Pen {
        QString stroke, strokeWidth, fill;
        bool dashed = false;
    };
    // The empty pen at the bottom is what the root element inherits, so back() has a pen to give
    // from the start.
    std::vector<Pen> pens{{}};
    std::vector<SvgShape> shapes;
    QXmlStreamReader xml(svg);
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Pen pen = pens.back();
            const auto a = xml.attributes();
            if (a.hasAttribute("stroke")) pen.stroke = a.value("stroke").toString();
            if (a.hasAttribute("stroke-width")) pen.strokeWidth = a.value("stroke-width").toString();
            if (a.hasAttribute("fill")) pen.fill = a.value("fill").toString();
            // An inner "none" switches off dashes inherited from a group.
            if (a.hasAttribute("stroke-dasharray")) pen.dashed = a.value("stroke-dasharray") != QLatin1String("none");
            // Pushed for every element, drawn or not, because every end element pops one.
            pens.push_back(pen);
            const QString name = xml.name().toString();
            SvgShape shape{name, pen.stroke, pen.strokeWidth, pen.fill, pen.dashed, {}, {}};
            if (name == "path") shape.points = NumbersAsPoints(a.value("d").toString());
            if (name == "polyline") shape.points = NumbersAsPoints(a.value("points").toString());
            if (name == "circle") shape.points = {{a.value("cx").toDouble(), a.value("cy").toDouble()}};
            if (name == "rect") {
                const double x = a.value("x").toDouble(), y = a.value("y").toDouble();
                shape.points = {{x, y}, {x + a.value("width").toDouble(), y + a.value("height").toDouble()}};
            }
            if (name == "text") {
                shape.points = {{a.value("x").toDouble(), a.value("y").toDouble()}};
                inText = true;
            }
            if (name == "path" || name == "polyline" || name == "circle" || name == "rect" || name == "text") {
                shapes.push_back(shape);
            }
        } else if (xml.isCharacters() && inText) {
            // The reader may hand over one text in several pieces, so they are appended.
            shapes.back().text += xml.text();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("text")) inText = false;
            pens.pop_back();
        }
    }
    return shapes;
}

}  // namespace carovana::testing
