#pragma once
// The output half of the account statement as the tests see it: every call a statement
// run makes of StatementOutput, recorded with what it was given, and scripted answers to
// the run's questions. Header only: for the tests that link the statements area.
#include "formas/statements/gathering/StatementRun.h"

#include <QStringList>
#include <deque>
#include <vector>

class StatementRecorder : public statements::StatementOutput {
public:
    QStringList calls;                                   // "start", "emit A1", "character A1", "finish 3"
    std::vector<statements::MemberStatement> emitted;    // every member given, in order
    Cursor finished;                                     // what finish() was given
    QString etiqueta;                                    // the heading start() was given
    int startAt = 0;                                     // the row start() answers
    int stopAfter = -1;                                  // emit answers false at this count

    int start(const statements::RunHeading& heading) override {
        calls << QStringLiteral("start");
        etiqueta = heading.etiqueta;
        return startAt;
    }
    bool emitStatement(const statements::MemberStatement& m) override {
        calls << QStringLiteral("emit ") + m.vpbc_codigo;
        emitted.push_back(m);
        return stopAfter < 0 || int(emitted.size()) < stopAfter;
    }
    bool emitCharacter(const statements::MemberStatement& m) override {
        calls << QStringLiteral("character ") + m.vpbc_codigo;
        emitted.push_back(m);
        return true;
    }
    void finish(const Cursor& cur_esta24) override {
        calls << QStringLiteral("finish %1").arg(cur_esta24.rowCount());
        finished = cur_esta24;
    }
};

// The run's questions, answered from a script; what was asked is recorded in order.
class ScriptedRunQuestions : public statements::StatementRunQuestions {
public:
    bool confirm = true, printers = true, abortAnswer = true;
    QString printerName = QStringLiteral("Laser");
    QStringList asked;   // "confirm", "printers", "printer 0|1|2", "notice ...", "abort", "message <title>: <text>"

    bool confirmPrint() override { return asked << QStringLiteral("confirm"), confirm; }
    bool printersExist() override { return asked << QStringLiteral("printers"), printers; }
    QString choosePrinter(PrinterDialog d) override {
        asked << QStringLiteral("printer %1").arg(int(d));
        return printerName;
    }
    void notice(const QString& text) override { asked << QStringLiteral("notice ") + text; }
    bool confirmAbort() override { return asked << QStringLiteral("abort"), abortAnswer; }
    void message(const QString& text, const QString& title) override { asked << QStringLiteral("message ") + title + QStringLiteral(": ") + text; }
};
