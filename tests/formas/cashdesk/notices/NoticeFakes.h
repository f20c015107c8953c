/*
 * Stands in for a stored procedure by putting a lambda under the given name in the shared
 * ServerCatalog, where code that calls the procedure finds it. The lambda holds this and reads
 * rows, fails and failure at call time, so a test can change them between cases. The destructor
 * takes the name out again, and copying is deleted because the registered pointer belongs to one
 * object.
 */
#pragma once
// A server procedure of the notices' tests, registered for the object's life: it records
// every call's arguments joined by "/" and answers its rows, or fails with its text.
#include "schema/ServerCatalog.h"

#include <QDateTime>
#include <QStringList>

struct FakeProcedure {
    QString name;
    QStringList columns;
    std::vector<Cursor::Row> rows;
    bool fails = false;
    QString failure = QStringLiteral("El procedimiento falló.");
    QStringList calls;

    FakeProcedure(const char* procedure, QStringList answerColumns, std::vector<Cursor::Row> answerRows = {})
        : name(QString::fromLatin1(procedure)), columns(std::move(answerColumns)), rows(std::move(answerRows)) {
        ServerCatalog::instance().addProcedure(name, [this](const ServerCall& call) {
            QStringList values;
            for (const Value& v : call.args)
                values << (v.type() == Value::Type::DateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                                             : v.toString());
            // Logged before the failure check, so a failed call counts too.
            calls << values.join(u'/');
            if (fails) {
                if (call.message) *call.message = failure;
                return false;
            }
            if (call.out) {
                Cursor answer(columns);
                for (const Cursor::Row& r : rows) answer.append(r);
                *call.out = answer;
            }
            return true;
        });
    }
    ~FakeProcedure() { ServerCatalog::instance().remove(name); }
    FakeProcedure(const FakeProcedure&) = delete;
    FakeProcedure& operator=(const FakeProcedure&) = delete;
};
