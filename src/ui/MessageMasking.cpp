#include "ui/MessageMasking.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

bool installed = false;
QtMessageHandler previousHandler = nullptr;

void maskingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString masked = withoutUserInformation(message);
    if (previousHandler != nullptr) {
        previousHandler(type, context, masked);
        return;
    }
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, masked).toLocal8Bit().constData());
}

} // namespace

QString withoutUserInformation(const QString& text)
{
    // A scheme, "://", then anything up to the last "@" before the path, query, fragment or the
    // line's end: the greedy run stops at the last "@" of the authority, however many there are.
    static const QRegularExpression userInformation(
        uR"(([A-Za-z][A-Za-z0-9+.\-]*://)[^/?#\r\n]*@)"_s);
    QString masked = text;
    masked.replace(userInformation, u"\\1***@"_s);
    return masked;
}

void installMessageMasking()
{
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(maskingHandler);
}

} // namespace belmora::ui
