// SPDX-License-Identifier: GPL-3.0-or-later
// MainControls: the main window's controls by their names, filled in by its layout. The per-row
// sets take an index 0..32, member 0 being the hidden template.
#pragma once

#include <array>

#include "window/main/indexed_set.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace carovana {

class TrackView;

struct MainControls {
    QFrame* Sfondo = nullptr;
    TrackView* trackView = nullptr;  // the drawing area inside Sfondo
    IndexedSet<QScrollBar> SetManual;
    IndexedSet<QLabel> VelLabel;
    IndexedSet<QLabel> Impiegato;
    IndexedSet<QLabel> d0;
    IndexedSet<QLabel> d1;
    IndexedSet<QLabel> d2;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;

    QScrollBar* SetWalker = nullptr;
    QLineEdit* NumWalker = nullptr;
    QScrollBar* PathLen = nullptr;
    QLineEdit* Path = nullptr;

    std::array<QRadioButton*, 3> VelType{};
    // The exclusive group of the VelType options, ids 0..2: idToggled(k, true) is the Click of VelType(k).
    QButtonGroup* velTypeGroup = nullptr;
    QLineEdit* VelFix = nullptr;
    QScrollBar* SetFix = nullptr;
    QLineEdit* VelRandom = nullptr;
    QScrollBar* SetRandom = nullptr;
    QPushButton* ManOnOff = nullptr;
    QPushButton* ManValida = nullptr;

    std::array<QLineEdit*, 2> Tempo{};
    QLineEdit* Giunti = nullptr;

    QPushButton* Via = nullptr;
    QPushButton* Ferma = nullptr;
    QPushButton* Ripristina = nullptr;
    QPushButton* Fine = nullptr;

    QGroupBox* Animazione = nullptr;
    QComboBox* Durata = nullptr;
    QPushButton* Passo = nullptr;
    QPushButton* Diagramma = nullptr;
    QPushButton* Esperimenti = nullptr;  // in the free strip between Animazione and Comandi
};

}  // namespace carovana
