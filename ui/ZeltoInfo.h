#pragma once

#include <QDialog>

class QLabel;

// The Info dialog: a picture and the program's version.
class TZeltoInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeltoInfoDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; the result does not matter.
    void Execute();

private:
    QLabel* Label1;
};
