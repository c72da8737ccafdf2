// TextBatch: the texts a run writes many times a second, handed to their controls in one batch
// per display refresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QTimer>

class QLabel;
class QLineEdit;
class QWidget;

namespace carovana {

class TextBatch : public QObject {
public:
    // About one frame of a 60 Hz display: a change waits at most this long for its control.
    static constexpr int kFrameMs = 16;

    explicit TextBatch(QObject* parent = nullptr);

    // The control shows text at the next flush; a later text for the same control replaces it.
    void show(QLabel* control, std::string_view text);
    void show(QLineEdit* control, std::string_view text);
    // Hands every pending text to its control now.
    void flush();
    bool pending() const { return !pending_.empty(); }

private:
    struct Pending {
        QLabel* label;
        QLineEdit* box;
        std::string text;
    };
    void keep(QLabel* label, QLineEdit* box, std::string_view text);

    std::vector<Pending> pending_;
    QTimer frame_;
};


}  // namespace carovana
