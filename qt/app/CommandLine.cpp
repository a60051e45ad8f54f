#include "qt/app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace glimmertail {
namespace {

constexpr int UsageError = 2;  // as command-line tools exit for a bad command line

// The options QApplication reads for itself, with whether each takes a value. They are accepted
// here and left in place, but not listed in the help.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"ncols", true},
    {"cmap", false},
    {"fn", true},
    {"font", true},
    {"bg", true},
    {"background", true},
    {"fg", true},
    {"foreground", true},
    {"btn", true},
    {"button", true},
    {"im", true},
    {"inputstyle", true},
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Steer the bear-faced snake, eat the lit candles, keep your place in the "
                       "Top 10."));
    // -platform and its kin are single-dash words; --seed works either way.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Lay the candles from this seed (0 to 4294967295), so a game can be "
                       "played again exactly."),
        QStringLiteral("number"));
    parser.addOption(seed);
    for (const QtOption& qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) {
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine result;
    if (!parser.parse(arguments)) {
        Print(stderr,
              QStringLiteral("%1: %2\n\n%3")
                  .arg(QCoreApplication::applicationName(), parser.errorText(), parser.helpText()));
        result.exitStatus = UsageError;
        return result;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version)) {
        parser.process(arguments);  // prints the help or the version and exits with status 0
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr, QStringLiteral("%1: unexpected argument '%2'\n\n%3")
                          .arg(QCoreApplication::applicationName(),
                               parser.positionalArguments().first(), parser.helpText()));
        result.exitStatus = UsageError;
        return result;
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        const uint value = parser.value(seed).toUInt(&ok, 10);
        if (!ok) {
            Print(stderr, QStringLiteral("%1: the seed must be a whole number from 0 to "
                                         "4294967295, not '%2'\n")
                              .arg(QCoreApplication::applicationName(), parser.value(seed)));
            result.exitStatus = UsageError;
            return result;
        }
        result.seed = value;
    }
    return result;
}

}  // namespace glimmertail
