// SPDX-License-Identifier: GPL-3.0-or-later
// The experiments' window through the real widgets: its chart against the runner's figures for the
// same sweep, its table saved as the runner writes it (either kind, through the real file dialog,
// which opens in the remembered folder), a cancel that stops the work at once, and a run in the
// main window that goes on undisturbed meanwhile.
#include <chrono>
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include "tests/support/run_process.h"
#include "tests/support/csv_reader.h"
#include "tests/support/svg_texts.h"
#include "tests/support/refusing_starter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/worked_trips.h"
#include "tests/window/event_waits.h"
#include "tests/window/handlers_fixture.h"
#include "tests/window/qt_print.h"
#include "window/diagram/diagram_window.h"
#include "window/experiments/sweep_view.h"
#include "window/experiments/experiments_window.h"
#include "window/remembered.h"

namespace carovana::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class ExperimentsWindowTest : public HandlersTest {
protected:
    void TearDown() override { experiments().close(); }

    ExperimentsWindow& experiments() { return *window.experiments(); }
    const ExperimentsControls& ec() { return experiments().controls(); }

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
        QSignalSpy ended(&experiments(), &ExperimentsWindow::sweepEnded);
        click(ec().Calcola);
        return ended.wait(30000) && ended.front().front().toBool();
    }

    std::string runner(const Args& args) {
        const ProcessResult r = RunProcess(CAROVANA_SIM_PATH, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    // What the file dialog of "Salva..." showed as it opened.
    struct DialogSeen {
        bool opened = false;
        QString folder;  // where it opened
        QString name;    // the file name it offered
        QStringList filters;
        QString filter;  // the filter chosen at first
    };
    // "Salva..." through its real file dialog, answered as a user does: a filter, then the file;
    // an empty file cancels.
    DialogSeen saveThroughTheDialog(const fs::path& file, const QString& filter = {}) {
        DialogSeen seen;
        QTimer poll;
        poll.setInterval(10);
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                if (++tries > 1000) poll.stop();
                return;
            }
            poll.stop();
            seen = {true, dialog->directory().absolutePath(), QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                    dialog->nameFilters(), dialog->selectedNameFilter()};
            if (file.empty()) {
                dialog->reject();
                return;
            }
            // The filter first: choosing one changes the extension of the name in the box.
            dialog->selectNameFilter(filter);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(name != nullptr && buttons != nullptr);
            name->setText(QString::fromStdString(file.string()));
            buttons->button(QDialogButtonBox::Save)->click();
        });
        poll.start();
        click(ec().Salva);
        EXPECT_TRUE(seen.opened) << "no file dialog opened";
        return seen;
    }

    // The runner's Tp for one case.
    double runnersTp(Args args) {
        args.push_back("--json");
        const std::string json = runner(args);
        const auto at = json.find("\"predicted_hours\": ");
        EXPECT_NE(at, std::string::npos) << json;
        return at == std::string::npos ? -1 : std::stod(json.substr(at + 19));
    }

    // The experiment just made is the runner's sweep: its table saved as CSV byte for byte, and its
    // red dot at x and the Tp of the case single, or none where single is empty.
    void expectTheRunnersExperiment(const Args& sweep, const Args& single, double x) {
        const fs::path file = folder_ / "esperimento.csv";
        experiments().useFileChooser([&] { return file.string(); });
        click(ec().Salva);
        EXPECT_EQ(FileContents(file), runner(sweep));
        const auto& mark = experiments().series().current;
        ASSERT_EQ(mark.has_value(), !single.empty());
        if (!mark) return;
        EXPECT_EQ(mark->x, x);
        EXPECT_EQ(mark->hours, runnersTp(single));
    }

    TempDir dir_;
    const fs::path folder_ = dir_.path();
};

const QString kPlainCsv = "CSV (*.csv)";
const QString kSpreadsheetCsv = "CSV per foglio di calcolo (;) (*.csv)";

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
        const SweepSeries& series = experiments().series();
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

TEST_F(ExperimentsWindowTest, EachFilterOfTheDialogWritesItsOwnFileTheTablesAsTheRunnerWrites) {
    click(window.controls().VelType[1]);  // random classes of 32 up to 20 km/h on 10 km
    experiments().present();
    choose(Varied::Count, 2, 32, 10, 2, true);
    ASSERT_TRUE(calcolaAndWait());
    const Args sweep = {"--random", "20", "--length", "10", "--seed", "1", "--repeat", "2", "--vary", "count=2:32:10", "--run"};
    const struct {
        const char* name;
        QString filter;
        Args options;  // the runner's for the same table
    } tables[] = {
        {"plain.csv", kPlainCsv, {}},
        {"foglio.csv", kSpreadsheetCsv, {"--decimal-comma"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        const DialogSeen seen = saveThroughTheDialog(folder_ / t.name, t.filter);
        EXPECT_EQ(seen.filters.join(";;").toStdString(),
                  "CSV (*.csv);;CSV per foglio di calcolo (;) (*.csv);;SVG (*.svg);;PNG (*.png);;PDF (*.pdf)");
        EXPECT_EQ(seen.filter.toStdString(), "CSV (*.csv)");
        EXPECT_EQ(seen.name.toStdString(), "esperimento.csv");
        Args args = sweep;
        args.insert(args.end(), t.options.begin(), t.options.end());
        EXPECT_EQ(FileContents(folder_ / t.name), runner(args));
    }
    EXPECT_NE(FileContents(folder_ / "foglio.csv"), FileContents(folder_ / "plain.csv"));
    saveThroughTheDialog(folder_ / "grafico.png", "PNG (*.png)");
    EXPECT_EQ(FileContents(folder_ / "grafico.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(experiments().saveFailureNotice(), nullptr);
}

TEST_F(ExperimentsWindowTest, SalvaOpensInTheRememberedFolderAndRemembersTheOneChosen) {
    experiments().present();
    choose(Varied::Length, 1, 3, 1, 1, false);
    ASSERT_TRUE(calcolaAndWait());
    const QString first = QDir(SaveFolder()).absolutePath();  // nothing remembered: pictures, or home
    EXPECT_EQ(saveThroughTheDialog({}).folder, first) << "cancelled";
    EXPECT_EQ(QDir(SaveFolder()).absolutePath(), first) << "a cancel remembers nothing";

    // The dialog opens where the last save went, the diagram's or its own.
    for (const char* sub : {"disegni", "tabelle"}) ASSERT_TRUE(fs::create_directory(folder_ / sub));
    window.diagram()->useFileChooser([&] { return (folder_ / "disegni" / "d.svg").string(); });
    window.diagram()->clickSalva();
    const QString drawings = QString::fromStdString((folder_ / "disegni").string());
    EXPECT_EQ(saveThroughTheDialog(folder_ / "tabelle" / "e.csv", kPlainCsv).folder, drawings);
    EXPECT_TRUE(fs::exists(folder_ / "tabelle" / "e.csv"));
    const QString tables = QString::fromStdString((folder_ / "tabelle").string());
    EXPECT_EQ(SaveFolder(), tables);
    EXPECT_EQ(saveThroughTheDialog(folder_ / "tabelle" / "f.csv", kSpreadsheetCsv).folder, tables);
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
    EXPECT_EQ(experiments().figures().front().trip.mode, SpeedMode::Random);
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

// The caption in the window (what a screen reader hears of the chart) and in its saved picture: the
// main window's case, validated or as set, and what varies; the note on the red dot only where it
// lies off the band.
TEST_F(ExperimentsWindowTest, TheChartNamesItsCaseInTheWindowAndInItsPicture) {
    const struct {
        const char* name;
        std::function<void()> setUp;  // the main window's case, from 32 at 10 km/h on 10 km, never validated before
        Varied varied;
        int from, to, step, repeats;
        const char* caseText;
        const char* variesText;
    } cases[] = {
        {"random classes not drawn yet", [&] { click(window.controls().VelType[1]); }, Varied::Length, 1, 50, 7, 3,
         "32 partecipanti a velocità casuali fino a 20 km/h su 10 km",
         "varia: Lunghezza percorso da 1 a 50 km, passo 7; 3 classi casuali per valore, velocità fino a 20 km/h"},
        {"validated, at a fixed speed", [&] { click(window.controls().ManValida); }, Varied::Count, 2, 32, 10, 1,
         "32 partecipanti a 10 km/h su 10 km", "varia: Numero partecipanti da 2 a 32, passo 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(window.controls().VelType[0]);
        c.setUp();
        experiments().present();
        choose(c.varied, c.from, c.to, c.step, c.repeats, false);
        ASSERT_TRUE(calcolaAndWait());
        const QString said = ec().view->accessibleDescription();
        const fs::path file = folder_ / "grafico.svg";
        experiments().useFileChooser([&] { return file.string(); });
        click(ec().Salva);
        const QString drawn = SvgTexts(QByteArray::fromStdString(FileContents(file))).join(' ');
        for (const char* line : {c.caseText, c.variesText}) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(line))) << line << " not in " << said.toStdString();
            EXPECT_TRUE(drawn.contains(QString::fromUtf8(line))) << line << " not in " << drawn.toStdString();
        }
        // Tp read out in the time text, not in decimal hours.
        EXPECT_TRUE(said.startsWith("Tp da 0h")) << said.toStdString();
        EXPECT_FALSE(drawn.contains("fuori dalla fascia"));
    }

    // A validated random class among 20 others of its size: the note is there exactly when its Tp
    // lies outside theirs.
    click(window.controls().Ripristina);
    click(window.controls().VelType[1]);
    click(window.controls().ManValida);
    choose(Varied::Count, 32, 32, 1, 20, false);
    ASSERT_TRUE(calcolaAndWait());
    const SweepSeries& series = experiments().series();
    ASSERT_TRUE(series.current.has_value());
    ASSERT_EQ(series.predicted.size(), 1u);
    const bool outside = series.current->hours < series.predicted[0].low || series.current->hours > series.predicted[0].high;
    const fs::path file = folder_ / "classi.svg";
    experiments().useFileChooser([&] { return file.string(); });
    click(ec().Salva);
    const QString drawn = SvgTexts(QByteArray::fromStdString(FileContents(file))).join(' ');
    EXPECT_EQ(drawn.contains("fuori dalla fascia"), outside) << drawn.toStdString();
    EXPECT_EQ(ec().view->accessibleDescription().contains("fuori dalla fascia"), outside);
    EXPECT_TRUE(drawn.contains(QString::fromUtf8("varia: Numero partecipanti da 32 a 32; 20 classi casuali per valore")));
}

// A case validated and cleared, another set in its place: the experiment is of the one on screen,
// whatever was cleared. The steps as a presenter's remote gives them.
TEST_F(ExperimentsWindowTest, AfterRipristinaTheExperimentIsOfTheCaseSetInTheControls) {
    const MainControls& m = window.controls();
    auto speeds = [&](std::vector<int> v) {
        for (std::size_t k = 0; k < v.size(); ++k) m.SetManual[static_cast<int>(k) + 1]->setValue(v[k]);
    };
    const struct {
        const char* name;
        std::function<void()> cleared, shown;  // the case validated and cleared, the one set after it
        Varied varied;
        int from, to, step, repeats;
        Args sweep, single;  // the shown case's experiment and the case alone (none: no dot)
        double x;
    } cases[] = {
        {"the length", [&] { drop(m.PathLen, 1); }, [&] { drop(m.PathLen, 10); }, Varied::Count, 2, 32, 10, 1,
         {"--fixed", "10", "--length", "10", "--vary", "count=2:32:10"},
         {"--fixed", "10", "--count", "32", "--length", "10"}, 32},
        {"the count", [&] { drop(m.SetWalker, 5); }, [&] { drop(m.SetWalker, 20); }, Varied::Length, 1, 50, 7, 1,
         {"--fixed", "10", "--count", "20", "--vary", "length=1:50:7"}, {"--fixed", "10", "--count", "20"}, 10},
        {"random speeds, then fixed", [&] { click(m.VelType[1]); }, [&] { click(m.VelType[0]); }, Varied::Count, 2, 32,
         10, 1, {"--fixed", "10", "--vary", "count=2:32:10"}, {"--fixed", "10", "--count", "32"}, 32},
        {"fixed speeds, then random", [] {}, [&] { click(m.VelType[1]); }, Varied::Count, 2, 32, 10, 3,
         {"--random", "20", "--length", "10", "--seed", "1", "--repeat", "3", "--vary", "count=2:32:10"},
         {}, 0},
        {"the fixed speed", [] {}, [&] { drop(m.SetFix, 30); }, Varied::Length, 1, 50, 7, 1,
         {"--fixed", "30", "--count", "32", "--vary", "length=1:50:7"}, {"--fixed", "30", "--count", "32"}, 10},
        {"the speeds by hand",
         [&] {
             drop(m.SetWalker, 4);
             click(m.VelType[2]);
             speeds({40, 5, 20, 15});
         },
         [&] { speeds({30, 90, 60, 30}); }, Varied::Length, 1, 50, 7, 1, {"--speeds", "30,90,60,30", "--vary", "length=1:50:7"},
         {"--speeds", "30,90,60,30"}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From 32 at 10 km/h on 10 km: a new count puts the speeds and their mode back.
        drop(m.SetWalker, 2);
        drop(m.SetWalker, 32);
        drop(m.PathLen, 10);
        c.cleared();
        window.activateWindow();  // the remote's keys go to the main window
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Press(&window, Qt::Key_PageDown);
        ASSERT_TRUE(inState(Phase::Validated));
        Press(&window, Qt::Key_R);
        ASSERT_TRUE(inState(Phase::Cleared));
        c.shown();
        Press(&window, Qt::Key_E);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&experiments()));
        choose(c.varied, c.from, c.to, c.step, c.repeats, false);
        ASSERT_TRUE(calcolaAndWait());
        expectTheRunnersExperiment(c.sweep, c.single, c.x);
        experiments().close();
    }
}

// With the window open, each "Calcola" takes the case the main window shows at that moment.
TEST_F(ExperimentsWindowTest, EachCalcolaTakesTheCaseOnScreenThen) {
    const MainControls& m = window.controls();
    experiments().present();
    choose(Varied::Count, 2, 32, 10, 1, false);
    const struct {
        const char* name;
        std::function<void()> change;
        Phase phase;
        const char* km;
    } steps[] = {
        {"as the window opened", [] {}, Phase::NotValidated, "10"},
        {"a new length", [&] { drop(m.PathLen, 1); }, Phase::NotValidated, "1"},
        {"validated", [&] { click(m.ManValida); }, Phase::Validated, "1"},
        {"run", [&] { click(m.Via); }, Phase::Finished, "1"},
        {"cleared", [&] { click(m.Ripristina); }, Phase::Cleared, "1"},
        {"cleared, then a new length", [&] { drop(m.PathLen, 5); }, Phase::Cleared, "5"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        ASSERT_TRUE(inState(step.phase));
        ASSERT_TRUE(calcolaAndWait());
        expectTheRunnersExperiment({"--fixed", "10", "--length", step.km, "--vary", "count=2:32:10"},
                                   {"--fixed", "10", "--count", "32", "--length", step.km}, 32);
    }
}

// "ripetizioni" is for random classes: with the window open it follows the mode chosen, and stays
// with the validated one while the settings are locked.
TEST_F(ExperimentsWindowTest, RipetizioniFollowsTheSpeedModeWithTheWindowOpen) {
    const MainControls& m = window.controls();
    experiments().present();
    choose(Varied::Count, 2, 32, 10, 3, false);
    EXPECT_FALSE(ec().Ripetizioni->isEnabled());
    click(m.VelType[1]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ec().Ripetizioni->isEnabled(); }));
    click(m.ManValida);
    QTest::qWait(10);
    EXPECT_TRUE(ec().Ripetizioni->isEnabled()) << "the validated case is a random class";
    click(m.Ripristina);
    click(m.VelType[0]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ec().Ripetizioni->isEnabled(); }));
    drop(m.SetWalker, 8);
    click(m.VelType[2]);
    QTest::qWait(10);
    EXPECT_FALSE(ec().Ripetizioni->isEnabled());
}

// A run started under a suspended and cleared one: the case is at each moment the one on screen,
// the outer run's while it waits, the settings' once it is cleared, then the inner run's.
TEST_F(ExperimentsWindowTest, UnderASuspendedAndClearedRunTheCaseIsTheOneOnScreen) {
    const MainControls& m = window.controls();
    experiments().present();
    choose(Varied::Length, 1, 50, 49, 1, false);
    struct Seen {
        std::string when;
        Phase phase;
        std::optional<ChartMark> mark;
    };
    std::vector<Seen> seen;
    auto look = [&](const char* when) {
        const bool ended = calcolaAndWait();
        EXPECT_TRUE(ended) << when;
        seen.push_back({when, window.trip().phase(), experiments().series().current});
    };
    drop(m.PathLen, 1);
    click(m.ManValida);  // 32 at 10 km/h on 1 km
    later([&] {
        click(m.Ferma);
        later([&] {
            look("the outer run suspended");
            click(m.Ripristina);
            drop(m.SetWalker, 2);
            drop(m.PathLen, 10);
            look("cleared under it, 2 on 10 km set");
            click(m.ManValida);
            look("the inner case validated");
            click(m.Via);  // runs to its end in here
            look("the inner run finished");
        });
    });
    click(m.Via);
    click(m.Ripristina);
    drop(m.PathLen, 3);
    look("all cleared, 3 km set");

    const struct {
        Phase phase;
        double x;
        Args single;
    } expected[] = {
        {Phase::Suspended, 1, {"--fixed", "10", "--count", "32", "--length", "1"}},
        {Phase::Cleared, 10, {"--fixed", "10", "--count", "2", "--length", "10"}},
        {Phase::Validated, 10, {"--fixed", "10", "--count", "2", "--length", "10"}},
        {Phase::Finished, 10, {"--fixed", "10", "--count", "2", "--length", "10"}},
        {Phase::Cleared, 3, {"--fixed", "10", "--count", "2", "--length", "3"}},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t k = 0; k < seen.size(); ++k) {
        SCOPED_TRACE(seen[k].when);
        EXPECT_EQ(seen[k].phase, expected[k].phase) << NameOf(seen[k].phase);
        ASSERT_TRUE(seen[k].mark.has_value());
        EXPECT_EQ(seen[k].mark->x, expected[k].x);
        EXPECT_EQ(seen[k].mark->hours, runnersTp(expected[k].single));
    }
}

TEST_F(ExperimentsWindowTest, CancellingStopsTheWorkAtOnceAndAMainRunGoesOnUndisturbed) {
    // Ten thousand runs of 32 walkers at 1 km/h: far longer than the test waits.
    click(window.controls().VelType[1]);
    drop(window.controls().SetRandom, 1);
    experiments().present();
    choose(Varied::RandomRepetitions, 1, 10000, 1, 1, true);
    QSignalSpy ended(&experiments(), &ExperimentsWindow::sweepEnded);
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
    // At once: it waits for the cases in hand, never for the thousands left (tens of seconds); the
    // bound is loose so that a loaded machine or the sanitizers' build cannot fail it.
    EXPECT_LT(took, std::chrono::seconds(2));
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

// A failed save is told in Italian whole, the writer's reason included.
TEST_F(ExperimentsWindowTest, AFailedSaveIsToldInItalian) {
    experiments().present();
    choose(Varied::Count, 2, 3, 1, 1, false);
    ASSERT_TRUE(calcolaAndWait());
    const fs::path missing = folder_ / "missing" / "esperimento.csv";
    experiments().useFileChooser([&] { return missing.string(); });
    click(ec().Salva);
    ASSERT_NE(experiments().saveFailureNotice(), nullptr);
    EXPECT_EQ(experiments().saveFailureNotice()->text().toStdString(),
              "L'esperimento non è stato salvato in «" + missing.string() +
                  "»: la sua cartella non esiste. Se c'era già un file con quel nome, è rimasto com'era.");
}

TEST_F(ExperimentsWindowTest, ThreadsTheSystemRefusesAreANoticeOrDoneWithoutAndTheProgramGoesOn) {
    click(window.controls().VelType[1]);
    drop(window.controls().SetRandom, 40);
    experiments().present();
    // Far more cases than the sweep's threads hold at a time.
    const int cases = 31 * 20;
    const struct {
        const char* name;
        int refused;  // the experiment's own thread is the first start, the sweep's threads the next
        bool forWantOfMemory;
        bool completed;
        const char* reason;
    } table[] = {
        {"no thread for the experiment", 1, false, false, "il sistema non concede altri thread"},
        {"no memory for the experiment's thread", 1, true, false, "la memoria non basta"},
        {"none for the sweep: the experiment's thread does it all", 2, false, true, ""},
        {"one for the sweep", 3, false, true, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        experiments().useThreadStarter(RefusingStarter{c.refused, c.forWantOfMemory});
        choose(Varied::Count, 2, 32, 1, 20, true);
        QSignalSpy ended(&experiments(), &ExperimentsWindow::sweepEnded);
        click(ec().Calcola);
        ASSERT_TRUE(ended.wait(30000));
        EXPECT_EQ(ended.front().front().toBool(), c.completed);
        EXPECT_TRUE(ec().Calcola->isEnabled());
        QMessageBox* notice = experiments().sweepFailureNotice();
        if (c.completed) {
            EXPECT_EQ(experiments().figures().size(), static_cast<std::size_t>(cases));
            EXPECT_EQ(ec().Stato->text(), QString("%1 casi").arg(cases));
            EXPECT_TRUE(notice == nullptr || !notice->isVisible());
        } else {
            EXPECT_EQ(ec().Stato->text(), QString("Non riuscito dopo 0 di %1 casi").arg(cases));
            ASSERT_NE(notice, nullptr);
            EXPECT_TRUE(notice->isVisible());
            EXPECT_EQ(notice->text(), QString::fromUtf8("Il calcolo dell'esperimento si è fermato dopo 0 di %1 casi: %2.")
                                          .arg(cases)
                                          .arg(QString::fromUtf8(c.reason)));
            notice->accept();
        }
    }
    // The program goes on: the next experiment, with threads, and a whole run in the main window.
    experiments().useThreadStarter({});
    EXPECT_TRUE(calcolaAndWait());
    EXPECT_EQ(experiments().figures().size(), static_cast<std::size_t>(cases));
    click(window.controls().VelType[0]);
    drop(window.controls().SetWalker, 2);
    click(window.controls().ManValida);
    click(window.controls().Via);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(window.controls().Tempo[0]->text(), TwoAtTen().elapsed);
}

}  // namespace
}  // namespace carovana::testing
