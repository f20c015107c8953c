#pragma once
// What the output half of the statement prints, mails or files: each member's statement
// (MemberStatement), the run's member list with its heading (RunHeading), and the
// interface the output implements (StatementOutput). No widgets.
#include "formas/statements/record/StatementLine.h"

#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <vector>

namespace statements {

struct MemberStatement {
    int prp_ncontador = 0;        // the member's position in the run, 1 for the first
    QString vpbc_codigo;          // the member id
    QDate vlcc_dfechaesta;        // the statement date (format 3: the member's latest applied cut-off)
    Cursor datos_0158;            // the header: a row per family record and default account
    Cursor datos_sala1, datos_sala2, datos_cuentas, datos_embargo, datos_sobregiro;
    QString vlcc_rutafoto;        // the photo's path, one blank when there is none
    QString vpbc_comenta;         // the statement's comment
    QString mensajes;             // the member's notes joined
    std::vector<StatementLine> lines;
    Cursor deduc_0158() const { return toCursor(lines); }
};

struct RunHeading {
    Cursor currepo0158;           // cur0158, with the signature column last when chosen
    QString etiqueta;             // the heading line of the member list
    bool wklinea = false;         // the signature column is on
    std::vector<int> widths;      // each column's width in the heading, as etiqueta pads it
    // concatenecampos of a row: each value padded to its column's width and a blank.
    QString concatenecampos(int row) const;
};

class StatementOutput {
public:
    virtual ~StatementOutput() = default;
    // The run begins: the page picker of 0094 and 0114, the printing-house files and the
    // character printer of 0257 start here. Answers the row of currepo0158 to start at;
    // below 0 the run stops before its first member, without its closing.
    virtual int start(const RunHeading& heading) = 0;
    // The printer the run chose for its statements (empty: the default one), before start.
    virtual void printerChosen(const QString& /*printer*/) {}
    // emit: one member's statement; false stops the run ("emit" itself is a Qt keyword).
    virtual bool emitStatement(const MemberStatement& member) = 0;
    // Client 0257 with format 45: the member's statement to the character printer.
    virtual bool emitCharacter(const MemberStatement& member) = 0;
    // The end of the run (terminar_reportes), with the lines of formats 24 and 25.
    virtual void finish(const Cursor& cur_esta24) = 0;
};

}  // namespace statements
