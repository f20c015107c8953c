// The user-defined accounting periods (period kind 2): the periods of each fiscal year
// (codetaperi) and the years for which periods are defined (coperiodos).
#include "SchemaAreas.h"

namespace schema {

Area periodsArea() {
    Area a;
    a.name = QStringLiteral("periods");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE coperiodos (nano INTEGER PRIMARY KEY)"),
        // nano: the year the fiscal year starts in; cperiodo "14" is the fiscal closing
        // period; ccerrado "S" closed, "N" open.
        QStringLiteral("CREATE TABLE codetaperi ("
                       " nano INTEGER NOT NULL,"
                       " cperiodo VARCHAR(2) NOT NULL,"
                       " cnombre VARCHAR(40) NOT NULL DEFAULT '',"
                       " dfechainic TIMESTAMP NOT NULL,"
                       " dfechafina TIMESTAMP NOT NULL,"
                       " ccerrado VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " PRIMARY KEY (nano, cperiodo))"),
    }});
    return a;
}

}  // namespace schema
