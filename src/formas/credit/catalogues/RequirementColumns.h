#pragma once
// Which columns the requirements screen reads, inserts and updates for an installation.
// Two clients keep whether a digital document may be uploaded for a requirement: client
// 0362 in cpermidocu, client 0220 in CDocuEnDig, each only where the database has that
// column. Every other installation works on the six base columns.
#include "services/Installation.h"

#include <QString>
#include <QStringList>

struct RequirementColumns {
    QString documentColumn;   // "cpermidocu", "CDocuEnDig" or empty
    QString documentBox;      // its check box: chkcpermidocu or chkcpermidocu_pomeli
    QStringList read;         // read and inserted, in order
    QStringList update;       // assigned by the update
};

RequirementColumns requirementColumnsFor(const Installation& in);
