/*
 * Lays down the journal of mailed statements and the index that keeps its rows apart.
 */
#include "StatementMailSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

namespace {
QString s(const char* text) { return QString::fromLatin1(text); }
}  // namespace

// The table gets no key of its own: the unique index refuses a second row for the same run key and
// member, so it must not be relaxed.
std::vector<Step> statementMailSteps() {
    return {
        ensureTable(s("deestcenvi"), {text(s("cseleccion"), 64), whole(s("nformato")), text(s("cperiodo"), 10),
                                      date(s("dfechaesta")), text(s("cidasociad"), 20), text(s("cestado"), 1, s("H")),
                                      text(s("cmotivo"), 250), nullable(timestamp(s("dfechahech"))),
                                      nullable(timestamp(s("dfechaenvi")))}),
        ensureIndex(s("deestcenvi_corrida"), s("deestcenvi"),
                    {s("cseleccion"), s("nformato"), s("cperiodo"), s("dfechaesta"), s("cidasociad")}, true),
    };
}

}  // namespace schema
