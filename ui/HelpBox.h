#pragma once

#include <QLabel>

#include "ClassicDialog.h"

namespace glimmertail {

// The Help box: the menu, the keys and the rules, one line each.
class HelpBox : public ClassicDialog {
    Q_OBJECT

  public:
    explicit HelpBox(QWidget* parent = nullptr);

    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Copyright;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label10;
};

}  // namespace glimmertail
