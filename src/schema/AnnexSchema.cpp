// The annexes area: accounting annexes, named groups of posting accounts or of account
// ranges. An annex is identified by its kind and its code together ("1" annexes of
// accounts, "2" annexes of ranges); one code may exist under both kinds.
#include "SchemaAreas.h"

namespace schema {

Area annexesArea() {
    Area a;
    a.name = QStringLiteral("annexes");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE coanexocon ("
                       " ctipoanexo VARCHAR(1) NOT NULL,"
                       // Stored as entered: "7" and "007" are two annexes.
                       " ccodianexo VARCHAR(3) NOT NULL,"
                       " cdescripci VARCHAR(50) NOT NULL DEFAULT '',"
                       " PRIMARY KEY (ctipoanexo, ccodianexo))"),
        // The accounts of an annex. Only annexes of kind "1" have accounts, so the code
        // alone names the annex here.
        QStringLiteral("CREATE TABLE coanexocue ("
                       " ccuentacon VARCHAR(35) NOT NULL,"
                       " ccodianexo VARCHAR(3) NOT NULL,"
                       " PRIMARY KEY (ccodianexo, ccuentacon))"),
        // The chart shows the annexes of one account.
        QStringLiteral("CREATE INDEX coanexocue_cuenta ON coanexocue (ccuentacon)"),
        // The ranges of an annex. The two screens of annexes of ranges fill different
        // columns: the ranges screen of kind "1" annexes writes canexorang, the two-list
        // screen of kind "2" annexes writes ctiporango; the other stays empty. Every row
        // carries its annex's kind, so one kind's save or delete never reaches the rows
        // of an annex of the other kind with the same code, and deleting an annex,
        // from whichever screen, takes its ranges with it.
        QStringLiteral("CREATE TABLE coanexoran ("
                       " ctipoanexo VARCHAR(1) NOT NULL,"
                       " ccodianexo VARCHAR(3) NOT NULL,"
                       " canexorang VARCHAR(3) NOT NULL DEFAULT '',"
                       " ctiporango VARCHAR(3) NOT NULL DEFAULT '',"
                       " PRIMARY KEY (ctipoanexo, ccodianexo, canexorang, ctiporango),"
                       " FOREIGN KEY (ctipoanexo, ccodianexo) REFERENCES coanexocon (ctipoanexo, ccodianexo)"
                       " ON DELETE CASCADE)"),
    }});
    return a;
}

}  // namespace schema
