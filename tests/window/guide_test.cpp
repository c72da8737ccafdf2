// SPDX-License-Identifier: GPL-3.0-or-later
// The guide speaks of the case at hand: its group, speeds, path, Tp and lower bound are the plan's
// own figures, before and after Convalida; it lists every key of the binding table.
#include <QTextBrowser>
#include <QTextDocument>

#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "track/colour.h"
#include "tests/window/handlers_fixture.h"
#include "window/command_keys.h"
#include "window/guide/guide_text.h"
#include "window/guide/guide_window.h"

namespace carovana::testing {
namespace {

class GuideTest : public HandlersTest {
protected:
    QString guide() {
        window.guide()->present();
        return window.guide()->text()->toPlainText();
    }
    // Sets up a case in the window: manual speeds when given, else fixed.
    void choose(int participants, int km, int fixed, const std::vector<int>& manual) {
        drop(window.controls().SetWalker, participants);
        drop(window.controls().PathLen, km);
        if (manual.empty()) {
            drop(window.controls().SetFix, fixed);
            return;
        }
        click(window.controls().VelType[2]);
        for (std::size_t k = 0; k < manual.size(); ++k) window.controls().SetManual[static_cast<int>(k) + 1]->setValue(manual[k]);
    }
    void TearDown() override {
        window.guide()->close();
        HandlersTest::TearDown();
    }
};

std::string Figures(const QString& text) { return text.toStdString(); }

// Every figure the guide prints of a case, worked by hand. With r(v) = (100 + v)/(100 - v), S the sum
// over the group K and Tp = (L/100)(S + K - 1)/(S - K + 1):
//   32 at 10 km/h on 10 km: r = 11/9, T(k) = 0.1 (20k - 9)/(2k + 9) never reaches the 1 h alone, so K =
//     32, S = 352/9 = 39.1111, Tp = 0.1 x 631/73 = 0.864384 h = 51 min 51.8 s; alone 1 h, 8 min 8.2 s saved.
//   40, 5, 20, 15, 10 on 20 km, sorted: T(2) = 0.5013 < 20/15, T(3) = 0.6761 < 1, T(4) = 0.750351 >= 0.5,
//     so K = 4, S = 21/19 + 11/9 + 23/17 + 3/2 = 5.180427, Tp = 0.750351 h = 45 min 1.3 s; the slowest
//     alone 4 h, 3 h 14 min 58.7 s saved.
//   99, 1, 50, 2 on 1 km, sorted: S(2) = 101/99 + 51/49 = 9998/4851 = 2.061018, T(2) = 0.01 x 14849/5147
//     = 0.028850 h >= 1/50, so K = 2 and two walk outside the group; 1 min 43.9 s, alone 1 h, 58 min 16.1 s
//     saved.
//   2 at 73 km/h on 50 km: S = 346/27 = 12.814815, Tp = 0.5 x 373/319 = 0.584639 h = 35 min 5.0 s; alone
//     50/73 h = 41 min 5.8 s, 6 min 1.1 s saved.
// The bound is Tp every time: at Tp each member needs (L - v Tp)/(100 - v) h on the motorbike, his d1/100,
// and these add up to the (Tp + L/100)/2 h it rides forward, while those outside arrive alone in time.
TEST_F(GuideTest, TheGuidesFiguresAreThoseWorkedByHandBeforeAndAfterConvalida) {
    const struct {
        int participants, km, fixed;
        std::vector<int> manual;
        std::vector<std::string> figures;  // as the guide prints them, in its order
        const char* tp;
    } cases[] = {
        {32, 10, 10, {},
         {"32 partecipanti su L = 10 km, alla stessa velocità di 10 km/h.", "K = 32 più lenti (alla stessa velocità di 10 km/h)",
          "tutti vanno in moto a turno", "S = 39,1111", "Tp = (10 / 100) × (39,1111 + 31) / (39,1111 − 31) = 0,8644 h = 0h51m52s",
          "ci metterebbe 1h00m00s", "risparmiare 0h08m08s", "limite inferiore è 0,8644 h = 0h51m52s",
          "Tp = 0,8644 h: il piano tocca il limite"},
         "0h51m52s"},
        {5, 20, 0, {40, 5, 20, 15, 10},
         {"5 partecipanti su L = 20 km, alle velocità 5, 10, 15, 20, 40 km/h.", "K = 4 più lenti (alle velocità 5, 10, 15, 20 km/h)",
          "gli altri 1 vanno a piedi", "S = 5,1804", "Tp = (20 / 100) × (5,1804 + 3) / (5,1804 − 3) = 0,7504 h = 0h45m01s",
          "ci metterebbe 4h00m00s", "risparmiare 3h14m59s", "limite inferiore è 0,7504 h = 0h45m01s",
          "Tp = 0,7504 h: il piano tocca il limite"},
         "0h45m01s"},
        {4, 1, 0, {99, 1, 50, 2},
         {"4 partecipanti su L = 1 km, alle velocità 1, 2, 50, 99 km/h.", "K = 2 più lenti (alle velocità 1, 2 km/h)",
          "gli altri 2 vanno a piedi", "S = 2,0610", "Tp = (1 / 100) × (2,0610 + 1) / (2,0610 − 1) = 0,0288 h = 0h01m44s",
          "ci metterebbe 1h00m00s", "risparmiare 0h58m16s", "limite inferiore è 0,0288 h = 0h01m44s",
          "Tp = 0,0288 h: il piano tocca il limite"},
         "0h01m44s"},
        {2, 50, 73, {},
         {"2 partecipanti su L = 50 km, alla stessa velocità di 73 km/h.", "K = 2 più lenti (alla stessa velocità di 73 km/h)",
          "tutti vanno in moto a turno", "S = 12,8148", "Tp = (50 / 100) × (12,8148 + 1) / (12,8148 − 1) = 0,5846 h = 0h35m05s",
          "ci metterebbe 0h41m06s", "risparmiare 0h06m01s", "limite inferiore è 0,5846 h = 0h35m05s",
          "Tp = 0,5846 h: il piano tocca il limite"},
         "0h35m05s"},
    };
    for (const auto& c : cases) {
        if (window.trip().phase() != Phase::NotValidated) click(window.controls().Ripristina);
        choose(c.participants, c.km, c.fixed, c.manual);
        const std::string chosen = Figures(guide());
        click(window.controls().ManValida);
        const std::string validated = Figures(guide());
        const std::string what = std::to_string(c.participants) + " on " + std::to_string(c.km) + " km";
        for (const std::string* text : {&chosen, &validated}) {
            const std::string when = text == &chosen ? ", before Convalida" : ", validated";
            std::size_t from = 0;
            for (const std::string& figure : c.figures) {
                const std::size_t at = text->find(figure, from);
                EXPECT_NE(at, std::string::npos) << what << when << ": " << figure;
                if (at != std::string::npos) from = at + figure.size();
            }
        }
        EXPECT_NE(chosen.find("non ancora convalidato"), std::string::npos) << what;
        EXPECT_NE(validated.find("Il caso convalidato"), std::string::npos) << what;
        // The run shows the same Tp as the guide.
        click(window.controls().Via);
        EXPECT_EQ(text(window.controls().Tempo[1]), c.tp) << what;
    }
}

// An open guide speaks of the case on screen as it changes: the settings' while they are open, the
// validated case while they are locked, whatever a cleared trip was.
TEST_F(GuideTest, AnOpenGuideFollowsTheCaseOnScreen) {
    const MainControls& m = window.controls();
    auto shows = [&](int km, bool validated) {
        const std::string text = window.guide()->text()->toPlainText().toStdString();
        return text.find("L = " + std::to_string(km) + " km") != std::string::npos &&
               (text.find("Il caso convalidato") != std::string::npos) == validated;
    };
    guide();
    EXPECT_TRUE(shows(10, false));
    drop(m.PathLen, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1, false); }));
    click(m.ManValida);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1, true); }));
    click(m.Ripristina);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1, false); }));
    drop(m.PathLen, 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(20, false); }));
    drop(m.SetWalker, 5);
    click(m.VelType[2]);
    m.SetManual[1]->setValue(40);
    const QString speeds = QString::fromUtf8("alle velocità 10, 10, 10, 10, 40 km/h");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.guide()->text()->toPlainText().contains(speeds); }));
}

// No plan the window makes falls short of its bound (see above); the guide's figures for one that
// would are held with a case set by hand: two at 10 km/h on 10 km, bound 31/130 h = 0h14m18s, taking
// 18 minutes, 0.3 - 31/130 = 0.061538 h more.
TEST(GuideText, APlanShortOfItsBoundIsToldByHowMuch) {
    GuideCase c;
    c.validated = true;
    c.lengthKm = 10;
    c.speeds = {10, 10};
    c.group = 2;
    c.sumRatios = 22.0 / 9;
    c.predictedHours = 0.3;
    c.lowerBoundHours = 31.0 / 130;
    c.aloneHours = 1;
    QTextDocument guide;
    guide.setHtml(GuideHtml(c, {}, "1", "GPL-3.0-or-later"));
    const std::string text = guide.toPlainText().toStdString();
    for (const std::string figure : {"limite inferiore è 0,2385 h = 0h14m18s", "Tp = 0,3000 h: la differenza è 0,061538 h"}) {
        EXPECT_NE(text.find(figure), std::string::npos) << figure;
    }
    EXPECT_EQ(text.find("il piano tocca il limite"), std::string::npos);
}

TEST_F(GuideTest, RandomSpeedsAreNamedOnlyOnceDrawn) {
    click(window.controls().VelType[1]);
    const std::string before = Figures(guide());
    EXPECT_NE(before.find("Le velocità casuali si estraggono alla «Convalida»"), std::string::npos);
    EXPECT_EQ(before.find("Tp = ("), before.find("Tp = (L / 100)")) << "no case's Tp before the draw";
    click(window.controls().ManValida);
    const std::string after = Figures(guide());
    EXPECT_NE(after.find("= " + TempoStr(window.trip().plan()->plan.predicted) + ", il «Tempo previsto»"), std::string::npos);
}

TEST_F(GuideTest, ListsEveryKeyVersionAndLicence) {
    const QString text = guide();
    for (const KeyBinding& binding : KeyBindings()) {
        for (const QKeySequence& key : binding.keys) {
            EXPECT_TRUE(text.contains(KeyName(key))) << binding.command << ": " << KeyName(key).toStdString();
        }
    }
    for (const char* part : {"Il problema", "Il piano", "Il tempo previsto Tp", "Il limite inferiore", "Leggere il diagramma",
                             "I tasti", "GPL-3.0-or-later", "Carovana " CAROVANA_VERSION_FOR_TESTS}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_EQ(window.guide()->windowTitle().toStdString(), "Carovana - Guida");
}

// The part of the guide from one heading to the next.
std::string Section(const std::string& text, const std::string& heading) {
    const auto from = text.find(heading + "\n");
    if (from == std::string::npos) return {};
    static const std::string kNext[] = {"Leggere i risultati\n", "Il tempo previsto Tp\n"};
    auto to = std::string::npos;
    for (const std::string& next : kNext) {
        const auto at = text.find(next, from + heading.size());
        if (at != std::string::npos && at < to) to = at;
    }
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Each colour the track shows, in a case with a group of two and one walker alone, is the one the
// guide names for it, in the paragraph of the phase where it shows.
TEST_F(GuideTest, TheTrackSectionNamesEachColourTheTrackShowsAtEachPhase) {
    choose(3, 10, 0, {10, 10, 90});
    struct Seen {
        const char* what;
        Colour shown, expected;
        const char* paragraph;  // how the phase's paragraph opens
        const char* words;
    };
    std::vector<Seen> seen;
    const Track& track = window.trip().track();
    seen.push_back({"a start marker before Convalida", track.colourAt(1, 0), kWhite, "Prima della «Convalida»", "segno bianco"});
    click(window.controls().ManValida);
    seen.push_back({"the fastest's marker once validated", track.colourAt(3, 0), kRed, "Dopo la «Convalida»",
                    "dal ciano (0 km/h) al rosso (il più veloce)"});
    Colour motorbike = kBlack;
    later([&] {
        click(window.controls().Ferma);
        later([&] {
            for (int i = 1; i <= 3; ++i) {
                for (int x = 0; x < 1000 && motorbike == kBlack; ++x) {
                    if (track.colourAt(i, x) == kGreen) motorbike = kGreen;
                }
            }
            click(window.controls().Ferma);
        });
    });
    click(window.controls().Via);
    ASSERT_EQ(window.trip().plan()->plan.NGruppo, 2);
    seen.push_back({"the motorbike during the run", motorbike, kGreen, "Al «Via»", "Sulla pista la moto è verde"});
    seen.push_back({"the rider's trail", track.colourAt(1, 100), kYellow, "Durante la simulazione", "gialla per chi è in moto"});
    seen.push_back({"a group member's trail on foot", track.colourAt(2, 100), kBlue, "Durante la simulazione",
                    "blu per chi del gruppo va a piedi"});
    seen.push_back({"the trail of one outside the group", track.colourAt(3, 100), kGrey, "Durante la simulazione",
                    "grigia per chi è fuori dal gruppo"});
    // Arrived, the marker stands on the ten columns from the finish's, its trail up to it.
    seen.push_back({"an arrived marker's last column", track.colourAt(3, 1009), track.colourAt(3, 1000), "All'arrivo",
                    "si ferma appena oltre il traguardo"});
    seen.push_back({"the column before the finish", track.colourAt(3, 999), kGrey, "All'arrivo", "traguardo"});
    EXPECT_NE(track.colourAt(3, 1000), kGrey) << "an arrived marker";
    const std::string section = Section(Figures(guide()), "Leggere la pista");
    ASSERT_FALSE(section.empty()) << "the guide has no section on the track";
    for (const Seen& s : seen) {
        EXPECT_EQ(s.shown, s.expected) << s.what;
        const auto at = section.find("\n" + std::string(s.paragraph));
        ASSERT_NE(at, std::string::npos) << "no paragraph on " << s.paragraph;
        const std::string paragraph = section.substr(at + 1, section.find('\n', at + 1) - at - 1);
        EXPECT_NE(paragraph.find(s.words), std::string::npos) << s.what << ": \"" << s.words << "\" not in: " << paragraph;
    }
    EXPECT_NE(section.find("il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo"),
              std::string::npos);
}

// The guide reads each caption beside the track and in "Esito" under the caption the window shows.
TEST_F(GuideTest, TheResultsSectionExplainsEachTextByItsCaption) {
    const std::string section = Section(Figures(guide()), "Leggere i risultati");
    ASSERT_FALSE(section.empty()) << "the guide has no section on the results";
    auto caption = [&](const char* name) { return text(window.findChild<QLabel*>(QString::fromUtf8(name))); };
    const struct {
        std::string caption;
        const char* words;
    } cases[] = {
        {"«" + caption("Label10") + " " + caption("Label11") + "»", "il tempo passato in moto"},
        {"«" + caption("Label10") + " " + caption("Label11") + "»", "il tempo complessivo del loro viaggio"},
        {caption("Label7") + ", " + caption("Label8") + ", " + caption("Label9"), "d0 a piedi fino alla salita in moto, d1 in moto, d2 a piedi"},
        {"«" + caption("Label3") + "»", "il tempo trascorso nella simulazione"},
        {"«" + caption("Label5") + "»", "è Tp"},
        {"«" + caption("Label4") + "» si legge a/b + c/d = e/f", "a è il numero degli arrivati del gruppo della moto e b quanti ne fanno parte"},
        {"a/b + c/d = e/f", "c gli arrivati degli altri e d quanti sono; e gli arrivati in tutto e f tutti i partecipanti"},
        {"«" + caption("Label2") + "»", "la lunghezza in chilometri"},
        {"In «Manuale» il pulsante accanto", "mostra che cosa fa un clic, non lo stato"},
        {"«On»", "accende la modifica delle velocità"},
        {"«Off»", "la spegne"},
    };
    for (const auto& c : cases) {
        const auto at = section.find(c.caption);
        ASSERT_NE(at, std::string::npos) << c.caption << " not in: " << section;
        EXPECT_NE(section.find(c.words, at), std::string::npos) << c.caption << ": " << c.words;
    }
}

// The diagram is read in its legend's words, and its colours with the one key.
TEST_F(GuideTest, TheDiagramIsReadInTheLegendsWordsAndColours) {
    const std::string section = Section(Figures(guide()), "Leggere il diagramma");
    for (const char* word : {"«piano previsto»", "«corsa simulata»", "«a piedi»", "«in moto»", "«la moto»",
                             "«salita in moto»", "«discesa dalla moto»", "«arrivo»", "«traguardo»", "«tempo previsto»",
                             "«momento mostrato»",
                             "Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al "
                             "giallo; la moto è magenta."}) {
        EXPECT_NE(section.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(section.find("consegna"), std::string::npos);
}

TEST_F(GuideTest, ItsItalianIsMended) {
    const std::string text = Figures(guide());
    const struct {
        const char* old;
        const char* mended;
    } cases[] = {
        {"Spazio, Invio e Enter premono", "Spazio e Invio (il tasto Enter, anche quello del tastierino numerico) premono"},
        {"avanti al massimo (T + L / 100) / 2 ore", "avanti per al massimo (T + L / 100) / 2 ore"},
        {"non dopo il gruppo", "non più tardi del gruppo"},
        {", e Tp = (", " e Tp = ("},
        {"quando questo è positivo", "quando questa quantità è positiva"},
        {"«Evento precedente» e «Evento successivo»", "«Evento precedente» ed «Evento successivo»"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text.find(c.old), std::string::npos) << c.old;
        EXPECT_NE(text.find(c.mended), std::string::npos) << c.mended;
    }
}

// Every row of the key table says what its keys do, and names each key once.
TEST_F(GuideTest, EachRowOfTheKeyTableSaysWhatItsKeysDo) {
    const auto rows = KeysInWords();
    const auto& bindings = KeyBindings();
    ASSERT_EQ(rows.size(), bindings.size());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const auto& [keys, action] = rows[k];
        EXPECT_NE(action, QString::fromUtf8(bindings[k].command)) << bindings[k].command << " has no description";
        const QStringList names = keys.split(", ");
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << bindings[k].command << ": " << keys.toStdString();
        if (std::string_view(bindings[k].command) == "Esperimenti") {
            EXPECT_EQ(action.toStdString(), "«Esperimenti»: apre gli esperimenti sul caso attuale");
        }
    }
    EXPECT_TRUE(guide().contains(QString::fromUtf8("«Esperimenti»: apre gli esperimenti sul caso attuale")));
}

}  // namespace
}  // namespace carovana::testing
