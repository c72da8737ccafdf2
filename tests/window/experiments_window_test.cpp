// SPDX-License-Identifier: GPL-3.0-or-later
// The experiments' window through the real widgets: its chart against the runner's figures for the
// same sweep, its table saved as the runner writes it, a cancel that stops the work at once, and a
// run in the main window that goes on undisturbed meanwhile.
#include <chrono>
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include "tests/support/run_process.h"
#include "tests/support/csv_reader.h"
#include "tests/support/temp_folder.h"
#include "tests/support/worked_trips.h"
#include "tests/window/event_waits.h"
#include "tests/window/handlers_fixture.h"
#include "window/experiments/experiment_view.h"
#include "window/experiments/experiments_window.h"

namespace carovana::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class ExperimentsWindowTest : public HandlersTest {
protected:
    void TearDown() override { experiments().close(); }

    ExperimentsWindow& experiments() { return *window.experiments(); }
    const ExperimentControls& ec() { return experiments().controls(); }

    void choose(Varied varied, int from, int to, int step, int repeats, bool run) {
        ec().Varia->setCurrentIndex(static_cast<int>(varied));
        ec().Da->setValue(from);
        ec().A->setValue(to);
        ec().Passo->setValue(step);
        ec().Ripetizioni->setValue(repeats);
        ec().CorseComplete->setChecked(run);
    }

    // "Calcola", then the events until the experiment has ended; false if it never did.
    bool calcolaAndWait() {
        QSignalSpy ended(&experiments(), &ExperimentsWindow::experimentEnded);
        click(ec().Calcola);
        return ended.wait(30000) && ended.front().front().toBool();
    }

    std::string runner(const Args& args) {
        const ProcessResult r = RunProcess(CAROVANA_SIM_PATH, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    TempDir dir_;
    const fs::path folder_ = dir_.path();
};

TEST_F(ExperimentsWindowTest, TheButtonAndItsKeyOpenTheWindowWithoutMovingAnyControl) {
    EXPECT_EQ(window.controls().Esperimenti->geometry(), QRect(400, 603, 89, 25));
    EXPECT_EQ(window.controls().Esperimenti->text(), "Esperimenti");
    // In the free strip: it overlaps no other control of the main window.
    const QRect place = window.controls().Esperimenti->geometry();
    for (QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == window.controls().Esperimenti || !other->isVisible()) continue;
        EXPECT_FALSE(other->geometry().intersects(place)) << qPrintable(other->objectName());
    }
    EXPECT_FALSE(experiments().isVisible());
    QTest::keyClick(&window, Qt::Key_E);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&experiments()));
    EXPECT_EQ(experiments().windowTitle(), "Carovana - Esperimenti");
    EXPECT_TRUE(inState(Phase::NotValidated));
    // Esc closes it, and the main window is as it was.
    QTest::keyClick(&experiments(), Qt::Key_Escape);
    EXPECT_FALSE(experiments().isVisible());
    EXPECT_TRUE(inState(Phase::NotValidated));
    // Every control has a name a screen reader can say, its own or its label's.
    for (QWidget* control : {static_cast<QWidget*>(ec().Varia), static_cast<QWidget*>(ec().Da), static_cast<QWidget*>(ec().A),
                             static_cast<QWidget*>(ec().Passo), static_cast<QWidget*>(ec().Ripetizioni),
                             static_cast<QWidget*>(ec().Avanzamento), static_cast<QWidget*>(ec().Stato),
                             static_cast<QWidget*>(ec().view)}) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << qPrintable(control->objectName());
    }
}

TEST_F(ExperimentsWindowTest, TheChartHoldsTheRunnersFiguresForTheSameSweepAndSavesItsTable) {
    const struct {
        const char* name;
        std::function<void()> setUp;  // the main window's case
        Varied varied;
        int from, to, step, repeats;
        bool run;
        Args sweep;  // the same experiment for the runner
    } cases[] = {
        {"the length, 32 at 10 km/h", [] {}, Varied::Length, 1, 50, 7, 1, false,
         {"--fixed", "10", "--count", "32", "--vary", "length=1:50:7"}},
        {"the count of random classes, three of each, run", [&] { click(window.controls().VelType[1]); }, Varied::Count, 2,
         32, 6, 3, true, {"--random", "20", "--length", "10", "--seed", "1", "--repeat", "3", "--vary", "count=2:32:6", "--run"}},
        {"the random maximum of classes of 8, five of each",
         [&] {
             drop(window.controls().SetWalker, 8);  // which sets the speeds back to Fissa
             click(window.controls().VelType[1]);
         },
         Varied::Speed, 10, 90, 20, 5, false,
         {"--count", "8", "--length", "10", "--seed", "1", "--repeat", "5", "--vary", "max=10:90:20"}},
        {"repetitions alone, seeds 5 to 12", [&] { click(window.controls().VelType[1]); }, Varied::RandomRepetitions, 5, 12,
         1, 1, true, {"--random", "20", "--count", "32", "--length", "10", "--seed", "5", "--repeat", "8", "--run"}},
        {"the fixed speed, validated", [&] { click(window.controls().ManValida); }, Varied::Speed, 1, 99, 14, 1, false,
         {"--count", "32", "--length", "10", "--vary", "speed=1:99:14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (window.trip().phase() != Phase::NotValidated) click(window.controls().Ripristina);
        click(window.controls().VelType[0]);
        drop(window.controls().SetWalker, 32);
        c.setUp();
        experiments().present();
        choose(c.varied, c.from, c.to, c.step, c.repeats, c.run);
        ASSERT_TRUE(calcolaAndWait());
        const std::string table = runner(c.sweep);
        const auto records = ReadCsv(table);
        ASSERT_TRUE(records.has_value());
        const std::vector<CsvRecord> rows(records->begin() + 1, records->end());
        ASSERT_EQ(experiments().figures().size(), rows.size());

        // The series: per value, the least, the median and the largest of the runner's Tp.
        const ExperimentSeries& series = experiments().series();
        const std::size_t perValue = c.varied == Varied::RandomRepetitions ? 1 : static_cast<std::size_t>(c.repeats);
        ASSERT_EQ(series.predicted.size() * perValue, rows.size());
        EXPECT_EQ(series.elapsed.size(), c.run ? series.predicted.size() : 0u);
        EXPECT_EQ(series.repeated, perValue > 1);
        auto column = [&](const std::string& name) {
            const auto& header = records->front();
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        for (std::size_t v = 0; v < series.predicted.size(); ++v) {
            std::vector<double> tp, elapsed;
            for (std::size_t r = 0; r < perValue; ++r) {
                tp.push_back(std::stod(rows[v * perValue + r][column("predicted_hours")]));
                if (c.run) elapsed.push_back(std::stod(rows[v * perValue + r][column("elapsed_hours")]));
            }
            std::sort(tp.begin(), tp.end());
            const SeriesPoint& p = series.predicted[v];
            EXPECT_EQ(p.low, tp.front()) << "value " << v;
            EXPECT_EQ(p.high, tp.back()) << "value " << v;
            const double median = tp.size() % 2 ? tp[tp.size() / 2] : (tp[tp.size() / 2 - 1] + tp[tp.size() / 2]) / 2;
            EXPECT_EQ(p.median, median) << "value " << v;
            if (c.run) {
                std::sort(elapsed.begin(), elapsed.end());
                EXPECT_EQ(series.elapsed[v].high, elapsed.back()) << "value " << v;
            }
            if (perValue == 1) {
                EXPECT_EQ(series.lowerBound[v].median, std::stod(rows[v][column("lower_bound_hours")]));
                EXPECT_EQ(series.walkingAlone[v].median, std::stod(rows[v][column("walking_alone_hours")]));
            }
        }

        // Its table, saved, is the runner's byte for byte.
        const fs::path file = folder_ / "esperimento.csv";
        experiments().useFileChooser([&] { return file.string(); });
        click(ec().Salva);
        EXPECT_EQ(FileContents(file), table);
    }
}

TEST_F(ExperimentsWindowTest, TheCurrentCaseIsMarkedWithItsOwnPlan) {
    click(window.controls().ManValida);  // 32 at 10 km/h on 10 km
    experiments().present();
    choose(Varied::Count, 2, 32, 10, 1, false);
    ASSERT_TRUE(calcolaAndWait());
    const auto& mark = experiments().series().current;
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->x, 32);
    const std::string json = runner({"--fixed", "10", "--count", "32", "--json"});
    const auto at = json.find("\"predicted_hours\": ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(mark->hours, std::stod(json.substr(at + 19)));
    // The picture files are the chart's, through the one writer.
    for (const char* name : {"grafico.svg", "grafico.png", "grafico.pdf"}) {
        const fs::path file = folder_ / name;
        experiments().useFileChooser([&] { return file.string(); });
        click(ec().Salva);
        EXPECT_GT(fs::file_size(file), 1000u) << name;
    }
    EXPECT_EQ(experiments().saveFailureNotice(), nullptr);

    // A validated random class is marked among random classes of its size.
    click(window.controls().Ripristina);
    drop(window.controls().SetWalker, 12);
    click(window.controls().VelType[1]);
    click(window.controls().ManValida);
    std::string speeds;
    for (int i = 1; i <= 12; ++i) speeds += (i > 1 ? "," : "") + std::to_string(static_cast<int>(window.trip().state().Vel[i]));
    choose(Varied::Count, 2, 32, 10, 3, false);
    ASSERT_TRUE(calcolaAndWait());
    EXPECT_EQ(experiments().figures().size(), 12u);
    EXPECT_EQ(experiments().figures().front().trip.choice, SpeedChoice::Random);
    const auto& classMark = experiments().series().current;
    ASSERT_TRUE(classMark.has_value());
    EXPECT_EQ(classMark->x, 12);
    const std::string classJson = runner({"--speeds", speeds, "--json"});
    const auto classAt = classJson.find("\"predicted_hours\": ");
    ASSERT_NE(classAt, std::string::npos);
    EXPECT_EQ(classMark->hours, std::stod(classJson.substr(classAt + 19)));

    const fs::path wrong = folder_ / "grafico.txt";
    experiments().useFileChooser([&] { return wrong.string(); });
    click(ec().Salva);
    ASSERT_NE(experiments().saveFailureNotice(), nullptr);
    EXPECT_FALSE(fs::exists(wrong));
}

TEST_F(ExperimentsWindowTest, CancellingStopsTheWorkAtOnceAndAMainRunGoesOnUndisturbed) {
    // Ten thousand runs of 32 walkers at 1 km/h: far longer than the test waits.
    click(window.controls().VelType[1]);
    drop(window.controls().SetRandom, 1);
    experiments().present();
    choose(Varied::RandomRepetitions, 1, 10000, 1, 1, true);
    QSignalSpy ended(&experiments(), &ExperimentsWindow::experimentEnded);
    click(ec().Calcola);
    ASSERT_TRUE(experiments().working());
    EXPECT_TRUE(ec().Annulla->isEnabled());
    EXPECT_FALSE(ec().Calcola->isEnabled());

    // Meanwhile a whole run in the main window, two at 10 km/h, ends with its own figures.
    click(window.controls().VelType[0]);
    drop(window.controls().SetWalker, 2);
    click(window.controls().ManValida);
    click(window.controls().Via);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(window.controls().Tempo[0]->text(), TwoAtTen().elapsed);
    EXPECT_EQ(window.controls().Giunti->text(), TwoAtTen().arrivals);

    QTRY_VERIFY_WITH_TIMEOUT(experiments().figures().size() >= 3, 20000);
    ASSERT_TRUE(experiments().working()) << "the experiment ended before it could be cancelled";
    const auto before = std::chrono::steady_clock::now();
    click(ec().Annulla);
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(100));
    EXPECT_FALSE(experiments().working());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_FALSE(ended.front().front().toBool());
    const std::size_t got = experiments().figures().size();
    // The worker's threads have ended with the cancel: what they had handed over is queued, and
    // is dropped when it is delivered.
    ASSERT_TRUE(AfterPostedEvents());
    EXPECT_EQ(experiments().figures().size(), got) << "figures still came after the cancel";
    EXPECT_LT(got, 10000u);
    EXPECT_TRUE(ec().Calcola->isEnabled());
    EXPECT_TRUE(ec().Stato->text().startsWith("Annullato"));
}

}  // namespace
}  // namespace carovana::testing
