// SPDX-License-Identifier: GPL-3.0-or-later
// Cycles of "Sospendi", "Ripristina", "Convalida" and "Via", as many as asked (2,000 unless told):
// each Via starts a run inside the pump of the one suspended and cleared before it, until the
// window refuses to nest deeper. Then "Esci" must end the program with status 0; every fault
// found on the way ends it with a status of its own. Prints the stack one level of nesting takes.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/window/user_actions.h"
#include "window/carovana.h"
#include "window/trip/trip_controller.h"
#include "tests/support/own_settings.h"

using carovana::Carovana;
using carovana::testing::Click;

namespace {

[[noreturn]] void Fail(int status, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::_Exit(status);
}


// Where the stack stands at the call; the stack grows down, so a deeper call reads lower.
std::uintptr_t StackHere() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

// How far the main thread's stack has ever grown, by the kernel's count; -1 where it cannot tell.
long StackGrownKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = -1;
    while (status >> key) {
        if (key == "VmStk:" && status >> kb) return kb;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return -1;
}

class DeepNesting {
public:
    DeepNesting(Carovana& w, int cycles) : w_(w), cycles_(cycles) {}

    // One cycle, from the event loop: inside the newest run, or inside the innermost waiting one
    // once Via has been refused.
    void cycle() {
        if (done_ == cycles_) pressEsci();
        ++done_;
        Click(w_.controls().Ferma);  // Sospendi; after a refused Via, Ferma is off and the click does nothing
        // A person clicks again long after the suspended run has come to its wait; 1 ms is enough.
        QTimer::singleShot(1, [this] {
            Click(w_.controls().Ripristina);
            Click(w_.controls().ManValida);
            const int before = runs();
            if (before > bound()) Fail(5, "cycle %d: %d runs in progress, past the bound of %d", done_, before, bound());
            (before < bound() ? levels_ : refusedAt_).push_back(StackHere());
            QTimer::singleShot(0, [this] { cycle(); });
            Click(w_.controls().Via);
            // Only a refused Via comes back: every run Via starts is suspended and left waiting.
            if (before < bound()) {
                Fail(5, "cycle %d: Via came back with %d runs in progress, below the bound of %d",
                     done_, runs(), bound());
            }
            checkRefused(before);
        });
    }

private:
    int runs() const { return w_.trip().runsInProgress(); }
    int bound() const { return w_.trip().maxRuns(); }

    // A refused Via starts nothing and leaves the validated state, with the notice on top.
    void checkRefused(int before) {
        if (runs() != before) Fail(6, "cycle %d: a refused Via changed the runs from %d to %d", done_, before, runs());
        const struct {
            const char* what;
            bool got, expected;
        } controls[] = {{"Frame1", w_.controls().Frame1->isEnabled(), false},
                        {"Frame2", w_.controls().Frame2->isEnabled(), false},
                        {"Via", w_.controls().Via->isEnabled(), true},
                        {"Ferma", w_.controls().Ferma->isEnabled(), false},
                        {"Ripristina", w_.controls().Ripristina->isEnabled(), true},
                        {"Esci", w_.controls().Fine->isEnabled(), true}};
        for (const auto& c : controls) {
            if (c.got != c.expected) Fail(7, "cycle %d: after a refused Via, %s is %s", done_, c.what, c.got ? "on" : "off");
        }
        if (w_.controls().Ferma->text() != "Sospendi") Fail(7, "cycle %d: after a refused Via, Ferma reads %s", done_, qPrintable(w_.controls().Ferma->text()));
        auto* notice = w_.findChild<QMessageBox*>("TroppeSimulazioni");
        if (notice == nullptr || !notice->isVisible()) Fail(8, "cycle %d: a refused Via showed no notice", done_);
        if (notice->windowModality() != Qt::WindowModal) Fail(8, "the notice is not window-modal");
        const QString words = notice->text() + ' ' + notice->informativeText();
        if (!words.contains(QString::fromUtf8("«Esci»")) || !words.contains(QString::number(bound()))) {
            Fail(8, "the notice does not say how many runs wait and that Esci is the way out: %s", qPrintable(words));
        }
        // Dismissed as a person does, with its button.
        QAbstractButton* ok = notice->button(QMessageBox::Ok);
        if (ok == nullptr) Fail(8, "the notice has no OK button");
        Click(ok);
        if (notice->isVisible()) Fail(8, "cycle %d: OK did not close the notice", done_);
    }

    void pressEsci() {
        if (levels_.size() != static_cast<std::size_t>(bound()) || refusedAt_.empty()) {
            Fail(9, "%zu runs nested and %zu Via refused in %d cycles: the bound of %d was never reached",
                 levels_.size(), refusedAt_.size(), cycles_, bound());
        }
        report();
        std::fflush(stdout);
        Click(w_.controls().Fine);
        Fail(3, "Esci returned with %d runs waiting", runs());
    }

    // The stack taken from one Via to the next, one level deeper; a refused Via takes none. The
    // first Via is clicked from the main event loop, not from a run's pump: its step is left out.
    void report() {
        std::vector<std::uintptr_t> step;
        for (std::size_t k = 2; k < levels_.size(); ++k) step.push_back(levels_[k - 1] - levels_[k]);
        const auto [lowest, highest] = std::minmax_element(refusedAt_.begin(), refusedAt_.end());
        std::printf("%zu runs nested, then %zu Via refused, %.2f MB of stack from the first Via to the "
                    "deepest refused one\n",
                    levels_.size(), refusedAt_.size(), static_cast<double>(levels_.front() - *lowest) / (1 << 20));
        std::printf("the stack has grown to %ld KB in all (VmStk)\n", StackGrownKb());
        if (step.empty()) return;
        const auto [least, most] = std::minmax_element(step.begin(), step.end());
        const double mean = static_cast<double>(levels_[1] - levels_.back()) / static_cast<double>(step.size());
        std::printf("stack per level: %.0f bytes on average, %zu to %zu\n", mean, static_cast<std::size_t>(*least),
                    static_cast<std::size_t>(*most));
        if (*highest - *lowest >= static_cast<std::uintptr_t>(mean / 2)) {
            Fail(10, "refused Via clicks went %zu bytes deeper: the refusal nests an event loop",
                 static_cast<std::size_t>(*highest - *lowest));
        }
    }

    Carovana& w_;
    const int cycles_;
    int done_ = 0;
    std::vector<std::uintptr_t> levels_;     // the stack where each nested run was started
    std::vector<std::uintptr_t> refusedAt_;  // the stack where each refused Via was clicked
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    carovana::testing::UseOwnSettings();
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 2000;
    Carovana window;
    const int bound = window.trip().maxRuns();
    if (cycles <= bound) Fail(2, "%d cycles cannot reach the bound of %d nested runs", cycles, bound);
    std::printf("bound: %d runs in progress at once\n", bound);
    window.show();
    window.controls().Durata->setCurrentIndex(0);  // Massima velocità: no run waits for its schedule
    DeepNesting scenario(window, cycles);
    QTimer::singleShot(0, [&] { scenario.cycle(); });
    const auto deadline = carovana::testing::TestDeadline(std::chrono::seconds(120));
    QTimer::singleShot(deadline, [deadline] { Fail(4, "no Esci within %lld s", static_cast<long long>(deadline.count())); });
    return application.exec();
}
