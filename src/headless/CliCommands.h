#pragma once

#include <QIODevice>
#include <QStringList>

namespace tf::cli {

// Exit codes of the headless extractor.
enum ExitCode {
    kOk = 0,
    kUsage = 1,       // the command line itself is wrong
    kBadInput = 2,    // unreadable or damaged PDF, bad template, page outside the document
    kPassword = 3,    // a password is needed or the one given is wrong
    kWriteFailed = 4, // the output file could not be written
    kBalanceBroken = 5, // written, but the rows do not reconcile with the printed balances
    kNotPlaced = 6,     // written, but the template's headings were not found on some pages
    kNoTemplateFits = 7, // no template of --template-dir fits the statement; nothing written
    kRowsUnreadable = 8, // written, but rows whose date or amount cannot be read were left out
};

// Runs one command line (without the program name). Results go to out,
// messages to err; progress is shown on err when showProgress is set.
int run(const QStringList &arguments, QIODevice &out, QIODevice &err, bool showProgress);

QString usage();

} // namespace tf::cli
