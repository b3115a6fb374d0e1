/*
 * Builds the logon dialog, in which a member types an ID and password that OK saves to the
 * settings file. The constructor builds the labels, boxes and buttons, picks one font size at
 * which both long texts fit, centres the window, and sets the status text by whether a member ID
 * is stored. Saving first creates the settings folder and then writes both values. On failure, a
 * file or value error becomes a message that names the path and what to do, and the dialog stays
 * open.
 */
#include "ui/LoginWindow.h"

#include "app/PlaceEnvironment.h"
#include "member/MemberCredentials.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

// The password box shows "*" for every character, whatever the desktop's style would show.
class StarPasswordStyle final : public QProxyStyle {
public:
    // Answers the password-character hint itself and passes every other hint to the desktop style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A word-wrapped, top-left label at a fixed rectangle.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

const QString notRegisteredText = u"未登録です。下記の項目を入力して下さい。"
                                  u"この機能をご利用になられない場合は入力不要です。"_s;
const QString registeredText = u"登録済みです。修正する場合は再度入力して下さい。"_s;

// True when the text, wrapped at the label's width, needs no more than the label's fixed height.
bool textFits(const QLabel* label)
{
    return label->heightForWidth(label->width()) <= label->height();
}

// A path as the person finds it in their file manager.
QString shown(const std::filesystem::path& path)
{
    // Shows native separators (backslashes on Windows) between the corner brackets.
    return u"「"_s + QDir::toNativeSeparators(QFileInfo(path).filePath()) + u"」"_s;
}

// What stands in the way, whether in reading or in writing, named so that it can be removed.
QString inTheWay(const common::FileError& file)
{
    // A folder and any other non-regular file get different wording but the same advice.
    if (file.kind == common::FileErrorKind::IsFolder)
        return shown(file.path) +
               u"はフォルダです。削除するか名前を変えてから、もう一度 OK を押して下さい。"_s;
    return shown(file.path) + u"は通常のファイルではありません（パイプ、ソケット、装置など）。"
                              u"削除するか名前を変えてから、もう一度 OK を押して下さい。"_s;
}

QString readingReason(const common::FileError& file)
{
    using common::FileErrorKind;
    // Any kind not named here, including kinds only writing produces, is reported as a plain read
    // error.
    switch (file.kind) {
    case FileErrorKind::IsFolder:
    case FileErrorKind::SpecialFile: return inTheWay(file);
    case FileErrorKind::NoPermission:
        return u"設定ファイル"_s + shown(file.path) +
               u"を読む権限がありません。ファイルの持ち主に読み書きを許可してもらって下さい。"_s;
    case FileErrorKind::TooLarge:
        return u"設定ファイル"_s + shown(file.path) +
               u"が大きすぎます（1 MiB まで）。中身を確かめ、不要なら削除して下さい。"_s;
    default:
        return u"設定ファイル"_s + shown(file.path) +
               u"を読み込めませんでした（読み取りエラー）。ディスクを点検して下さい。"_s;
    }
}

QString writingReason(const common::FileError& file)
{
    using common::FileErrorKind;
    switch (file.kind) {
    case FileErrorKind::IsFolder:
    case FileErrorKind::SpecialFile: return inTheWay(file);
    case FileErrorKind::NoPermission:
        return u"あなたには設定ファイル"_s + shown(file.path) +
               u"に書き込む権限がありません。読み取り専用を解除するか、"
               u"ファイルの持ち主に書き込みを許可してもらって下さい。"_s;
    case FileErrorKind::FolderNotWritable:
        return u"あなたにはフォルダ"_s + shown(file.path) +
               u"にファイルを作る権限がありません。フォルダの持ち主に書き込みを許可してもらうか、"
               u"プログラムを書き込めるフォルダに移して下さい。"_s;
    case FileErrorKind::NotFound: return u"フォルダ"_s + shown(file.path) + u"が見つかりません。"_s;
    case FileErrorKind::LinkNotOwned:
        return shown(file.path) + u"はほかのユーザーが作ったリンクなので、その先には保存しません。"
                                  u"リンクを削除してから、もう一度 OK を押して下さい。"_s;
    case FileErrorKind::Busy:
        return u"ほかのベルモラが設定を保存しています。しばらくしてから、もう一度 OK を押して下さい。"_s;
    default: break;
    }
    // Kinds the switch does not name are sorted by error code: a full disk or too-large file, a
    // read-only file system, or else a plain write error.
    if (file.code == std::errc::no_space_on_device || file.code == std::errc::file_too_large)
        return u"ディスクの空き容量が足りません。空きを作ってから、もう一度 OK を押して下さい。"_s;
    if (file.code == std::errc::read_only_file_system)
        return u"プログラムのフォルダが読み取り専用のディスクにあります。"
               u"プログラムを書き込めるフォルダに移して下さい。"_s;
    return u"設定ファイル"_s + shown(file.path) +
           u"に書き込めませんでした（書き込みエラー）。ディスクを点検して下さい。"_s;
}

QString failureReason(const member::ProfileError& error)
{
    switch (error.kind) {
    case member::ProfileErrorKind::InvalidValue:
        // A value that could not be stored; the key tells whether it was the ID or the password.
        return error.key == member::memberIdKey
                   ? u"ID番号に改行など保存できない文字が含まれています。"_s
                   : u"パスワードに改行など保存できない文字が含まれています。"_s;
    case member::ProfileErrorKind::CannotRead: return readingReason(error.file);
    case member::ProfileErrorKind::CannotWrite: return writingReason(error.file);
    }
    // Reached only with a kind outside the enum's named values, which is treated as a write
    // failure.
    return writingReason(error.file);
}

} // namespace

QString saveFailureText(const member::ProfileError& error)
{
    // The fixed first line, then the reason on its own line.
    return u"設定を保存できませんでした。\n"_s + failureReason(error);
}

LoginWindow::LoginWindow(std::filesystem::path settingsFile, MessageService& messages,
                         QWidget* parent)
    : QDialog(parent), settingsFile_(std::move(settingsFile)), messages_(messages)
{
    setObjectName(u"frmLogin"_s);
    setWindowTitle(u"ダウンロードコーナー用ログオン"_s);
    // A dialog with title bar, system menu and close box only; the fixed-size hint matters on
    // Windows alone.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    applyWindowLook(this);
    setFixedSize(twipsSize(3765, 3090));
    setModal(true);

    // The labels must exist before chooseFont measures them, and the fixed size must be set before
    // placeOnScreen centres the window by that size.
    buildLabels();
    buildBoxes();
    buildButtons();
    chooseFont();
    // Tab moves from ID to password to OK to cancel.
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtUserName->setFocus();
    placeOnScreen();

    // Only the stored member ID decides the status; stored values are never shown.
    const bool registered = !member::loadMemberCredentials(settingsFile_).memberId.empty();
    Label2->setText(registered ? registeredText : notRegisteredText);
}

void LoginWindow::buildLabels()
{
    Label1 = makeLabel(this, u"Label1"_s,
                       u"既に当サイトにて会員登録手続き済みの方は送信されたメールに記載されている"
                       u"[ID番号」及び「パスワード」を入力いただくと手間が省けて便利です。"
                       u"ぜひ御利用下さい！"_s,
                       twipsRect(135, 120, 3495, 855));
    Label2 = makeLabel(this, u"Label2"_s, QString(), twipsRect(135, 960, 3495, 615));
    // The status label: red text on grey, with a single border.
    setBackground(Label2, QColor(0xC0, 0xC0, 0xC0));
    setForeground(Label2, QColor(0xFF, 0x00, 0x00));
    setSingleBorder(Label2);
    lblLabels[0] = makeLabel(this, u"lblLabels_0"_s, u"ID番号"_s, twipsRect(135, 1695, 1080, 270));
    lblLabels[1] = makeLabel(this, u"lblLabels_1"_s, u"ﾊﾟｽﾜｰﾄﾞ"_s, twipsRect(120, 2085, 1080, 270));
}

void LoginWindow::buildBoxes()
{
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(u"txtUserName"_s);
    txtUserName->setGeometry(twipsRect(1305, 1680, 2325, 345));
    connect(txtUserName, &QLineEdit::textChanged, this, &LoginWindow::userNameChanged);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(u"txtPassword"_s);
    txtPassword->setGeometry(twipsRect(1305, 2070, 2325, 345));
    txtPassword->setEchoMode(QLineEdit::Password);
    // Parented to the window so the style is deleted with it, since setStyle does not take
    // ownership.
    auto* style = new StarPasswordStyle;
    style->setParent(this);
    txtPassword->setStyle(style);
}

void LoginWindow::buildButtons()
{
    cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setGeometry(twipsRect(510, 2565, 1140, 390));
    cmdOK->setDefault(true);
    // Disabled until the ID box holds text; see userNameChanged.
    cmdOK->setEnabled(false);
    connect(cmdOK, &QPushButton::clicked, this, &LoginWindow::saveAndClose);

    // Esc and the close box reject the window as this button does.
    cmdCancel = new QPushButton(u"ｷｬﾝｾﾙ"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    cmdCancel->setGeometry(twipsRect(2115, 2565, 1140, 390));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The largest gothic of at most 9 points in which the long texts fit their fixed labels, whatever
// Japanese face stands in on this desktop.
void LoginWindow::chooseFont()
{
    // Measured with the longer of the two status texts, so whichever text the constructor shows
    // afterwards fits too.
    Label2->setText(notRegisteredText); // the longer status text
    // Tries 9, 8.75 and so on down to 7.25 points, eight sizes in all, and keeps the first at
    // which both texts fit.
    for (qreal points = 9.0; points > 7.0; points -= 0.25) {
        setFont(uiFont(points));
        if (textFits(Label1) && textFits(Label2))
            return;
    }
    // No size fitted, so 7 points is used even if the texts overflow.
    setFont(uiFont(7.0));
}

void LoginWindow::placeOnScreen()
{
    // Uses the parent's screen, or the primary screen when there is no parent. With no screen at
    // all, the window stays where Qt puts it.
    QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame(QPoint(), size());
    // Centred on the screen's available area, which leaves out task bars and docks.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void LoginWindow::userNameChanged(const QString& text)
{
    // Only the ID is needed to enable OK; an empty password may be saved.
    cmdOK->setEnabled(!text.isEmpty());
}

void LoginWindow::saveAndClose()
{
    // The user's config folder may not exist before the first save; if it cannot be made, the
    // save below fails and says why.
    app::createOwnerOnlyFolders(settingsFile_.parent_path());
    const auto error = member::saveMemberCredentials(
        settingsFile_, txtUserName->text().toStdString(), txtPassword->text().toStdString());
    if (error) {
        messages_.showMessage(this, saveFailureText(*error), applicationTitle(),
                              MessageIcon::Warning);
        return;
    }
    // Closes only after a successful save; on error the typed values stay for another try.
    accept();
}

} // namespace belmora::ui
