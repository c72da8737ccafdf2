// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in English: the captions of the controls, no Italian word left anywhere a window
// shows or a screen reader reads, the numbers the program writes itself in English, and the
// choice of language kept for the next start and never made by the system's locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>
#include <QRadioButton>

#include <QSignalSpy>

#include "chart/chart_texts.h"
#include "chart/sweep_chart.h"
#include "diagram/diagram_texts.h"
#include "tests/support/own_settings.h"
#include "tests/support/run_process.h"
#include "tests/window/shown_texts.h"
#include "window/language.h"
#include "window/remembered.h"

namespace carovana::testing {
namespace {

// Builds the main window in English for each fixture test, compares its captions and numbers with
// fixed strings, and sifts the texts it shows for Italian words. Texts gathered as "where: text"
// lines go through ItalianWordsIn, and each hit becomes one failure. The language and the
// remembered settings are shared by the whole process, so the fixture sets the language before it
// builds the window and puts Italian back afterwards. The plain tests at the end play successive
// program starts and rerun this binary under an English locale.
class EnglishWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs; the window pointer is
        // then null, which reset() accepts.
        ASSERT_TRUE(SetLanguage(Language::English)) << "carovana_en.qm is not built";
        window = std::make_unique<Carovana>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Entry 0 is "Full speed", so the runs the tests start do not play out at a slower pace.
        window->controls().Durata->setCurrentIndex(0);
        ForgetSettings();
    }
    void TearDown() override {
        // The window goes first, so that none is alive while the language changes back.
        window.reset();
        SetLanguage(Language::Italian);
    }
    const MainControls& c() const { return window->controls(); }

    std::unique_ptr<Carovana> window;
};

TEST_F(EnglishWindow, TheControlsReadInEnglish) {
    // The captions are copied as the array is built, before any click, so the rows describe the
    // window as it stands when just opened.
    const struct {
        QString got;
        const char* expected;
    } texts[] = {
        {window->windowTitle(), "Carovana - Almanac"},
        {c().ManValida->text(), "Validate"},
        {c().Via->text(), "Go"},
        {c().Ferma->text(), "Suspend"},
        {c().Passo->text(), "Step"},
        {c().Ripristina->text(), "Reset"},
        {c().Fine->text(), "Quit"},
        {c().Frame2->title(), "General data"},
        {c().Frame1->title(), "Participants' speeds"},
        {c().Frame4->title(), "Outcome"},
        {c().Frame3->title(), "Commands"},
        {c().VelType[0]->text(), "Fixed"},
        {c().VelType[2]->text(), "Manual"},
        {c().Durata->itemText(0), "Full speed"},
        {c().Via->toolTip(), "Starts the simulation (V, F5 or Page Down)"},
        {c().ManValida->toolTip(), "Validates the speeds chosen (C, Enter or Page Down)"},
        {c().Tempo[0]->accessibleName(), "Elapsed time"},
        {window->diagram()->windowTitle(), "Carovana - Space-time diagram"},
        {window->guide()->windowTitle(), "Carovana - Guide"},
        {window->experiments()->windowTitle(), "Carovana - Experiments"},
    };
    for (const auto& t : texts) EXPECT_EQ(t.got.toStdString(), t.expected);
    // A label that is missing ends the test here, before the pointers are dereferenced below.
    for (const char* name : {"Label3", "Label5", "Label4", "Label10", "LabelDurata"}) {
        ASSERT_NE(window->findChild<QLabel*>(name), nullptr) << name;
    }
    EXPECT_EQ(window->findChild<QLabel*>("Label3")->text().toStdString(), "Elapsed time");
    EXPECT_EQ(window->findChild<QLabel*>("Label10")->text().toStdString(), "Time riding");
    Click(c().ManValida);
    // The click on Via returns only when its run has ended, so the next check reads the caption
    // left after the run.
    Click(c().Via);
    EXPECT_EQ(c().Ferma->text().toStdString(), "Suspend") << "the run has ended";
}

// The English words fit the boxes the Italian ones were laid out in: labels and buttons alike,
// through a run, the widest figures in the rows.
TEST_F(EnglishWindow, TheEnglishTextsFitTheirBoxes) {
    // Lays the text out in the box's width less the margin, with height to spare, and compares the
    // size it needs. A single word too long to wrap fails on the width; a wrapped text that needs
    // three lines fails on the height, since two are allowed.
    auto fits = [](const QWidget* box, const QString& text, bool wrap, int margin) {
        const QFontMetrics metrics(box->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, box->width() - margin, 1000),
                                                  Qt::AlignLeft | (wrap ? Qt::TextWordWrap : 0), text);
        const int lines = wrap ? 2 : 1;
        EXPECT_LE(needed.width(), box->width() - margin) << box->objectName().toStdString() << " \"" << text.toStdString() << "\"";
        EXPECT_LE(needed.height(), lines * metrics.lineSpacing()) << box->objectName().toStdString() << " \"" << text.toStdString() << "\"";
    };
    auto all = [&] {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // findChildren goes down through all descendants, so labels belonging to another
            // window are dropped by window(). isVisibleTo leaves out those hidden within the main
            // window.
            if (label->window() == window.get() && label->isVisibleTo(window.get())) fits(label, label->text(), label->wordWrap(), 0);
        }
        // A push button's text needs a few pixels of its frame on each side.
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->window() == window.get() && button->isVisibleTo(window.get())) fits(button, button->text(), false, 4);
        }
    };
    all();
    Click(c().ManValida);
    Click(c().Via);
    // Measured a second time because the run has changed what the labels hold.
    all();
}

// Words of the Italian window that no English text has.
const std::set<QString> kItalianWords = {
    "il", "lo", "la", "di", "del", "della", "delle", "dei", "che", "con", "su", "non", "più", "è", "un",
    "una", "piedi", "moto", "velocità", "partecipante", "partecipanti", "tempo", "previsto", "impiegato",
    "simulazione", "convalida", "sospendi", "riprendi", "passo", "ripristina", "esci", "diagramma", "esperimenti",
    "guida", "durata", "esito", "giunti", "meta", "salva", "annulla", "calcola", "lingua", "caso", "percorso",
    "lunghezza", "traguardo", "arrivo", "discesa", "salita", "prossimo", "evento", "pista", "cartella", "gruppo",
    "momento", "mostrato", "cursore", "fissa", "manuale", "comandi", "animazione", "dati", "generali", "numero",
    "riga", "righe", "invio", "pagina", "punto", "almanacco", "spazio", "massima", "nome", "scrittura", "limite",
    "inferiore", "varia", "classi", "casuali", "lento", "attuale", "corsa", "corse", "simulata", "ripetizioni", "semi",
};

// The Italian words in lines "where: text", each with its line; the guide's language choice names
// Italian in Italian, so that an Italian reader finds it.
std::vector<std::string> ItalianWordsIn(const std::vector<std::string>& lines) {
    // Takes unbroken runs of letters of any script, accented ones included, so "più" stays whole
    // while digits and punctuation separate words.
    static const QRegularExpression word(QStringLiteral("[\\p{L}]+"));
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        if (text.contains(QLatin1String("Lingua(QComboBox) entry: Italiano"))) continue;
        // Only what follows the first ": " is searched, because the part before it may hold
        // Italian object names. In "chart drawn: Speed" the separator is at 11, so the text starts
        // at 13. Lines must contain the separator.
        const QString shown = text.mid(text.indexOf(QLatin1String(": ")) + 2);
        for (auto m = word.globalMatch(shown); m.hasNext();) {
            // The set holds lower-case words only, so "Tempo" has to be lowered to match "tempo".
            const QString w = m.next().captured().toLower();
            if (kItalianWords.count(w) != 0) found.push_back("\"" + w.toStdString() + "\" in " + line.substr(0, 300));
        }
    }
    return found;
}

TEST_F(EnglishWindow, NoItalianWordIsLeftInAnyWindow) {
    const std::vector<std::string> lines = ShownTexts(*window, true);
    // A walk that read nothing would find no Italian word either, and the test would pass for no
    // reason.
    EXPECT_GT(lines.size(), 1000u) << "the walk read too little";
    for (const std::string& found : ItalianWordsIn(lines)) ADD_FAILURE() << found;
}

// The experiments' window after a sweep, and the texts its chart draws.
TEST_F(EnglishWindow, TheExperimentsAndTheirChartAreEnglish) {
    ExperimentsWindow& experiments = *window->experiments();
    experiments.show();
    QSignalSpy ended(&experiments, &ExperimentsWindow::sweepEnded);
    Click(experiments.controls().Calcola);
    // wait() sees only a signal that arrives while it runs the event loop, here for at most 30
    // seconds. The texts are collected after it, so that they include the results.
    ASSERT_TRUE(ended.wait(30000));
    std::vector<std::string> lines;
    AddWindowTexts(lines, &experiments, true);
    const QString svg = QString::fromUtf8(SweepChartFile(experiments.series(), PictureFormat::Svg));
    // Captures the text just before a closing text tag if it has at least one character that is
    // not a space: ">Speed</text>" gives "Speed", "> </text>" gives nothing.
    static const QRegularExpression text(QStringLiteral(">([^<>]*[^<>\\s][^<>]*)</text>"));
    int drawn = 0;
    // The prefix supplies the ": " that ItalianWordsIn cuts at.
    for (auto m = text.globalMatch(svg); m.hasNext(); ++drawn) lines.push_back("chart drawn: " + m.next().captured(1).toStdString());
    EXPECT_GT(drawn, 10) << "the chart drew too few texts";
    for (const std::string& found : ItalianWordsIn(lines)) ADD_FAILURE() << found;
}

// The legs keep the user's own decimal separator; the numbers the program adds are English.
TEST_F(EnglishWindow, TheProgramsOwnNumbersAreEnglish) {
    EXPECT_EQ(AxisNumber(2.5).toStdString(), "2.5");
    EXPECT_EQ(NumbersLocale().toString(1234.5, 'f', 1).toStdString(), "1234.5") << "no group separator";
    Click(c().ManValida);
    window->guide()->present();
    const QString guide = window->guide()->text()->toPlainText();
    // The pattern wants a point and four decimals: "S = 3.1234 and Tp" matches, "S = 3,1234 and
    // Tp" does not.
    EXPECT_TRUE(guide.contains(QRegularExpression(QStringLiteral("S = \\d+\\.\\d{4} and Tp")))) << guide.toStdString();
    window->guide()->close();
    // AxisNumber follows the language in force at the call, even with a window built in English
    // still open.
    SetLanguage(Language::Italian);
    EXPECT_EQ(AxisNumber(2.5).toStdString(), "2,5");
}

TEST(Language, TheGuidesChoiceIsKeptForTheNextStart) {
    ForgetSettings();
    SetLanguage(StartLanguage(std::nullopt));
    {
        Carovana first;
        QComboBox* choice = first.guide()->language();
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->currentText().toStdString(), "Italiano");
        EXPECT_EQ(first.controls().Via->text().toStdString(), "Via");
        // The signal is emitted by hand because QComboBox sends activated only for a user's
        // choice, not when code changes the index. Entry 1 is English, entry 0 Italian.
        emit choice->activated(1);
        EXPECT_EQ(first.controls().Via->text().toStdString(), "Via") << "it takes effect at the next start";
    }
    EXPECT_EQ(StartLanguage(std::nullopt), Language::English);
    EXPECT_EQ(StartLanguage(std::string("it")), Language::Italian) << "--lang comes first";
    // Plays the next start: the language is read from what the first window stored, then set
    // before the second is built.
    ASSERT_TRUE(SetLanguage(StartLanguage(std::nullopt)));
    {
        Carovana second;
        EXPECT_EQ(second.controls().Via->text().toStdString(), "Go");
        EXPECT_EQ(second.guide()->language()->currentText().toStdString(), "English");
        emit second.guide()->language()->activated(0);
    }
    EXPECT_EQ(StartLanguage(std::nullopt), Language::Italian);
    // Choosing Italian above changed only what is stored; the process itself is in English until
    // this call.
    SetLanguage(Language::Italian);
}

// Set only in the child's environment; without it the child would take the parent's branch and
// start another child, without end.
constexpr const char* kEnglishChild = "CAROVANA_ENGLISH_SYSTEM_CHILD";

// On a system in English, with nothing chosen, the window is Italian: looked at in a child of this
// binary started with LANG=en_US.UTF-8.
TEST(Language, AnEnglishSystemStillShowsTheItalianWindow) {
    if (std::getenv(kEnglishChild) == nullptr) {
        const auto r = RunProcess("/proc/self/exe", {"--gtest_filter=Language.AnEnglishSystemStillShowsTheItalianWindow"},
                                  {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}, {"LANGUAGE", "en_US:en"},
                                   {kEnglishChild, "1"}, {"QT_QPA_PLATFORM", "offscreen"}});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // Status 0 is not enough: GoogleTest also returns it when the filter matches no test.
        EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
        return;
    }
    // Under any other system language an Italian window would prove nothing.
    ASSERT_EQ(QLocale::system().language(), QLocale::English) << "the child is not on an English system";
    ForgetSettings();
    SetLanguage(StartLanguage(std::nullopt));
    Carovana w;
    EXPECT_EQ(w.windowTitle().toStdString(), "Carovana - Almanacco");
    EXPECT_EQ(w.controls().ManValida->text().toStdString(), "Convalida");
    EXPECT_EQ(w.guide()->language()->currentText().toStdString(), "Italiano");
}

}  // namespace
}  // namespace carovana::testing
