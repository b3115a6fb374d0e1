#include "ui/ProgramOptions.h"

#include "app/Version.h"

#include <QCommandLineParser>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

constexpr int exitWrongArguments = 2;

struct ProgramParser {
    ProgramParser()
    {
        // "-platform" is Qt's option, not the letters p, l, a, ... (and no "-h" hides in it).
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(u"ベルモラ: ロト６の数字の組み合わせを提案します。"_s);
        parser.addOption(help);
        parser.addOption(version);
    }

    QCommandLineParser parser;
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Shows this help and ends."_s};
    QCommandLineOption version{{u"v"_s, u"version"_s}, u"Shows the version and ends."_s};
};

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    ProgramParser options;
    options.parser.parse(arguments); // Qt's own options are unknown here and left for later
    if (options.parser.isSet(options.help)) {
        // Qt names the program only once the application object exists; the usage line is ours.
        const QString rest = options.parser.helpText().section(u'\n', 1);
        print(stdout, u"Usage: belmora [options]\n"_s + rest);
        return 0;
    }
    if (options.parser.isSet(options.version)) {
        print(stdout, u"belmora "_s + QString::fromStdString(app::versionNumber()) + u'\n');
        return 0;
    }
    return std::nullopt;
}

std::optional<int> refuseOtherArguments(const QStringList& arguments)
{
    ProgramParser options;
    QString problem;
    if (!options.parser.parse(arguments))
        problem = options.parser.errorText();
    else if (!options.parser.positionalArguments().isEmpty())
        problem = u"Unexpected argument '%1'."_s.arg(options.parser.positionalArguments().first());
    if (problem.isEmpty())
        return std::nullopt;
    print(stderr, u"belmora: "_s + problem + u"\nTry 'belmora --help'.\n"_s);
    return exitWrongArguments;
}

} // namespace belmora::ui
