#pragma once
// The rules of a cash desk's record as data: the columns an installation reads and
// writes, the values a new desk shows, the numbering and print-kind rules between the
// boxes, and the records that keep a desk from being deleted, in the order they are
// looked at.
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cashdesk::desk {

// The nineteen columns of every installation; for client 0082 cutilmoned and ccodmoneda;
// then cusefechas and cusefechpr where the table has them.
QStringList columnList(const Installation& in);
// Whether the installation shows the default currency (client 0082).
bool usesDefaultCurrency(const Installation& in);

// What a new desk shows in the boxes it resets (the others keep the last desk's).
const ColumnValues& newDeskValues();

// Which numbering boxes are open: global and manual numbering exclude each other and the
// desk's own counter is typed only when neither is ticked.
struct Numbering {
    bool global = false;
    bool manual = false;
    bool globalOpen() const { return !manual; }
    bool manualOpen() const { return !global; }
    bool counterOpen() const { return !global && !manual; }
    // Ticking one unticks the other.
    Numbering tickGlobal(bool on) const { return {on, on ? false : manual}; }
    Numbering tickManual(bool on) const { return {on ? false : global, on}; }
};

// Print kind 1 "Carácter" empties and locks the file name and unticks and locks the
// preview; 2 "Gráfico" opens both.
inline bool graphicPrint(int kind) { return kind == 2; }

// The save checks in order: the first that fails, with the field to go to; empty when
// none fails.
struct Refusal {
    QString message;
    QString field;
};
Refusal saveRefusal(const QString& code, const QString& name, int printKind, const QString& reportFile);

// The records naming a desk, in the order the delete looks at them.
const QStringList& deleteCheckTables();

// The desk's code as stored: trimmed, left-padded with "0" to three characters.
QString paddedCode(const QString& typed);

}  // namespace cashdesk::desk
