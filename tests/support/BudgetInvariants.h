#pragma once
// What must hold of the budget after a test wrote budget amounts, against the budget as
// it stood when the test began: every budget document gives what it takes (its "-" rows
// and its "+" rows move the same amount); no budget process changes a row's committed
// (nmontcop) or real (nmontrea) amounts; a row's carried-in (nmontret) and transferred
// (nmontran) amounts change only when a budget document was written; the budget month is
// a month ("01".."12"). A row deleted since the start takes its amounts with it.
#include <QHash>
#include <QString>
#include <QStringList>

class Connection;

class BudgetInvariants {
public:
    // Takes the budget as it stands now.
    explicit BudgetInvariants(Connection& c);
    // The broken rules, one line each; empty when all hold.
    QStringList problems() const;
    QString check() const { return problems().join(u'\n'); }

private:
    QHash<QString, QString> amounts(const QStringList& stems) const;

    Connection& m_c;
    QHash<QString, QString> m_fixed;    // nmontcop, nmontrea by row and month
    QHash<QString, QString> m_moved;    // nmontret, nmontran by row and month
    qint64 m_documents = 0;
};
