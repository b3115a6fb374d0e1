#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace belmora::ui {

// The version window "frmAbout": program name, version, description and the maker's notice.
// The caller owns it (open it with exec() and delete it afterwards).
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* picIcon{};
    QLabel* lblTitle{};
    QLabel* lblVersion{};
    QLabel* lblDescription{};
    QLabel* Label1{};
    std::array<QFrame*, 2> Line1{}; // object names "Line1_0" and "Line1_1"
    QLabel* lblDisclaimer{};
    QPushButton* cmdOK{};

private:
    void buildLabels();
    void buildSeparator();
    void buildButton();
    void load();
};

} // namespace belmora::ui
