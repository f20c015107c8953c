#pragma once
// A member's product instance (dededucaso) by its key: member, product and instance
// number. Screens show it as the product code, a dash and the number ("0005-001").
#include <QString>

struct InstanceKey {
    QString cidasociad;
    QString ccoddeducc;
    QString cnumdeducc;

    InstanceKey trimmed() const { return {cidasociad.trimmed(), ccoddeducc.trimmed(), cnumdeducc.trimmed()}; }
    QString shown() const { return ccoddeducc.trimmed() + u'-' + cnumdeducc.trimmed(); }
};
