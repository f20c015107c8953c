#pragma once
// met_calcdispo: the credit a member may still take, as the statement's availability
// rows (cur_disponibles): one row per credit line that shows it and at most one global
// row, "DISPONIBILIDAD GLOBAL". The lines considered are read once a run, the members
// and the credit parameters once a block; each line's figure comes from the table
// function Fun_DisponCred_EstadoCta (the installations that compute on the client side
// call fun_generadispo, which answers through the same computation). The global figure
// is computed once per member, however many lines take part in it.
#include "RunOptions.h"

#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace statements {

struct AvailabilityRow {
    QString cdetalleli;
    Decimal ndispo, npordispo, ncapaci, nporendeuda;
    QString ccomenta, ccodigolin, cdispo;   // cdispo "LIN" or "GLO"
};

// The routine an installation calls for a line: "fun_generadispo" (client side) or
// "Fun_DisponCred_EstadoCta" (server).
QString availabilityRoutineFor(const Installation& in, bool globalLine);

class StatementAvailability {
public:
    // One computation: the routine's name, the member and the line; the rows of
    // curtmpresultado, false when it failed.
    using Compute = std::function<bool(const QString& routine, const QString& member, const QString& line, Cursor* rows)>;
    using Message = std::function<void(const QString& text, const QString& title)>;

    StatementAvailability(Connection& c, const RunOptions& options, Message message);
    // Stands in for the computation (tests count the calls and the names).
    void setCompute(Compute compute) { m_compute = std::move(compute); }

    // The block's members and the credit parameters; a failed read makes every member's
    // call answer false.
    void startBlock(const QStringList& ids);
    // The member's rows into `rows` (rebuilt); false when the lines, the member or the
    // credit parameters were not read (the messages of a missing one shown).
    bool met_calcdispo(const QString& member, std::vector<AvailabilityRow>& rows);
    // Whether the global figure was computed in the last call.
    bool prp_caldispo() const { return m_caldispo; }

private:
    struct Line {
        QString code, description;
        bool shows = false;      // cmuesdispo
        QString global;          // cdiscreglo
    };
    bool readLines();

    Connection& m_conn;
    const RunOptions& m_opt;
    Message m_message;
    Compute m_compute;
    std::optional<std::vector<Line>> m_lines;   // once a run
    QSet<QString> m_members;                    // the block's members with a row
    bool m_blockRead = false;
    bool m_parameters = false;                  // the credit parameters have a row
    bool m_caldispo = false;
};

}  // namespace statements
