// SPDX-License-Identifier: GPL-3.0-or-later
// The participants' numbers on the diagram: each label is read as its own line's, the line
// nearest to it being its own, over a table of cases and some hundreds drawn at random.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QStringList>

#include "diagram/diagram_file.h"
#include "planned_scene.h"
#include "simulation/trip_lines.h"
#include "support/worked_trips.h"

namespace carovana::testing {
namespace {

// How far the box is from the segment, from points along it a pixel apart at most.
double Distance(const QRectF& box, QPointF u, QPointF v) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(v.x() - u.x(), v.y() - u.y()))));
    double nearest = std::numeric_limits<double>::infinity();
    for (int k = 0; k <= steps; ++k) {
        const QPointF p = u + (v - u) * (static_cast<double>(k) / steps);
        const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
        const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
        nearest = std::min(nearest, dx * dx + dy * dy);
    }
    return std::sqrt(nearest);
}

// A line as the plot draws it: a participant's from his plan, or the motorbike riding back empty
// (participant 0); its forward rides are its riders' lines.
struct PlotLine {
    int participant;
    std::vector<std::pair<QPointF, QPointF>> segments;
};

std::vector<PlotLine> PlotLines(const DiagramScene& scene, const DiagramLayout& layout) {
    const TripLines lines = PlanLines(scene.plan);
    std::vector<PlotLine> plot;
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        PlotLine line{static_cast<int>(k) + 1, {}};
        for (const TripSegment& s : lines.participants[k]) line.segments.emplace_back(layout.at(s.from), layout.at(s.to));
        plot.push_back(line);
    }
    PlotLine back{0, {}};
    for (std::size_t k = 1; k < lines.motorbike.size(); ++k) {
        if (lines.motorbike[k].km < lines.motorbike[k - 1].km) {
            back.segments.emplace_back(layout.at(lines.motorbike[k - 1]), layout.at(lines.motorbike[k]));
        }
    }
    plot.push_back(back);
    return plot;
}

// The numbers a label's text names: "1, 3-5" is 1, 3, 4, 5.
std::set<int> Named(const QString& text) {
    std::set<int> numbers;
    for (const QString& part : text.split(", ")) {
        const QStringList ends = part.split('-');
        for (int i = ends.front().toInt(); i <= ends.back().toInt(); ++i) numbers.insert(i);
    }
    return numbers;
}

std::string CaseName(const std::vector<double>& speeds, int length) {
    std::string name;
    for (const double v : speeds) name += (name.empty() ? "" : ",") + std::to_string(static_cast<int>(v));
    return name + " on " + std::to_string(length) + " km";
}

const QRectF kArea(0, 0, kDiagramWidth, kDiagramHeight);

// The case's labels, each checked: inside the picture, over no other, naming the participants it
// was placed for, and nearer its own line than any other line. Returns the labels' texts.
std::set<std::string> CheckedLabels(const std::vector<double>& speeds, int length) {
    SCOPED_TRACE(CaseName(speeds, length));
    const DiagramScene scene = PlannedSceneOf(speeds, length);
    const std::vector<PlotLine> lines = PlotLines(scene, LayoutOf(kArea, scene));
    const std::vector<NumberLabel> labels = NumberLabels(kArea, scene);
    std::set<std::string> texts;
    for (std::size_t n = 0; n < labels.size(); ++n) {
        const NumberLabel& label = labels[n];
        SCOPED_TRACE("label " + label.text.toStdString());
        texts.insert(label.text.toStdString());
        const std::set<int> own = Named(label.text);
        EXPECT_EQ(own, std::set<int>(label.participants.begin(), label.participants.end()));
        EXPECT_TRUE(kArea.contains(label.box));
        for (std::size_t m = 0; m < n; ++m) EXPECT_FALSE(label.box.intersects(labels[m].box)) << labels[m].text.toStdString();
        double ownDistance = std::numeric_limits<double>::infinity(), otherDistance = ownDistance;
        int nearestOther = -1;
        for (const PlotLine& line : lines) {
            double d = std::numeric_limits<double>::infinity();
            for (const auto& [u, v] : line.segments) d = std::min(d, Distance(label.box, u, v));
            if (own.count(line.participant)) {
                ownDistance = std::min(ownDistance, d);
            } else if (d < otherDistance) {
                otherDistance = d;
                nearestOther = line.participant;
            }
        }
        EXPECT_LT(ownDistance, otherDistance) << "participant " << nearestOther << "'s line (0: the motorbike's) at "
                                              << otherDistance << " px, its own at " << ownDistance << " px";
    }
    return texts;
}

TEST(NumberLabels, EachLabelStandsNearerItsOwnLineThanAnyOtherInTheCasesOfTheTable) {
    const struct {
        std::vector<double> speeds;
        int length;
        std::set<std::string> labels;
    } cases[] = {
        // Both lines end at the same point: each label goes back along its own line.
        {{5, 5}, 1, {"1", "2"}},
        {{10, 10}, 10, {"1", "2"}},
        {{5, 10, 15, 20, 40}, 20, {"1", "2", "3", "4", "5"}},
        // Equal speeds outside the group walk one line, named by one label.
        {{5, 5, 60, 60}, 10, {"1", "2", "3-4"}},
        {{26, 43}, 30, {"1", "2"}},
        {{1, 99}, 50, {"1", "2"}},
        {{99, 99}, 1, {"1", "2"}},
        {{9, 33, 98}, 37, {"1", "2", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckedLabels(c.speeds, c.length), c.labels) << CaseName(c.speeds, c.length);
}

// Random speeds (with a slow narrow range every third case), one speed for all, and speeds a
// little apart, on 2..32 participants and 1..50 km.
TEST(NumberLabels, EachLabelStandsNearerItsOwnLineThanAnyOtherInCasesDrawnAtRandom) {
    std::vector<Trip> trips = RandomTrips(28, 120);
    std::mt19937 random(2028);
    std::uniform_int_distribution<int> count(2, 32), length(1, 50), speed(1, 99), spread(1, 3);
    for (int k = 0; k < 120; ++k) {
        const int n = count(random), L = length(random), v = speed(random);
        trips.push_back({std::vector<double>(static_cast<std::size_t>(n), v), L});
        std::vector<double> near(static_cast<std::size_t>(n));
        const int base = std::min(v, 96), apart = spread(random);
        for (std::size_t i = 0; i < near.size(); ++i) near[i] = base + static_cast<int>(i) % (apart + 1);
        std::sort(near.begin(), near.end());
        trips.push_back({near, L});
    }
    std::size_t labelled = 0, lines = 0;
    for (const Trip& trip : trips) {
        const std::set<std::string> texts = CheckedLabels(trip.speeds, trip.length);
        EXPECT_FALSE(texts.empty()) << CaseName(trip.speeds, trip.length);
        labelled += texts.size();
        lines += std::set<double>(trip.speeds.begin(), trip.speeds.end()).size();
    }
    std::cout << labelled << " labels for " << lines << " distinct speeds in " << trips.size() << " cases\n";
}

}  // namespace
}  // namespace carovana::testing
