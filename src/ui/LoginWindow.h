#pragma once

#include "member/PrivateProfile.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QLabel;
class QLineEdit;
class QPushButton;

namespace belmora::ui {

class MessageService;

// The logon window "frmLogin", in which a member types the download corner's ID and password.
// Both boxes start empty every time; OK saves them to the settings file and closes, and when
// saving fails the reason is shown and the window stays open. The caller opens it with exec()
// and discards it afterwards.
class LoginWindow final : public QDialog {
    Q_OBJECT

public:
    LoginWindow(std::filesystem::path settingsFile, MessageService& messages,
                QWidget* parent = nullptr);

    QLabel* Label1{};
    QLabel* Label2{};
    std::array<QLabel*, 2> lblLabels{}; // object names "lblLabels_0" and "lblLabels_1"
    QLineEdit* txtUserName{};
    QLineEdit* txtPassword{};
    QPushButton* cmdOK{};
    QPushButton* cmdCancel{};

private:
    void buildLabels();
    void buildBoxes();
    void buildButtons();
    void chooseFont();
    void placeOnScreen();
    void userNameChanged(const QString& text);
    void saveAndClose();

    std::filesystem::path settingsFile_;
    MessageService& messages_;
};

// The message shown when the credentials could not be saved: that they were not, and why.
QString saveFailureText(const member::ProfileError& error);

} // namespace belmora::ui
