#pragma once
// What choosing a member at the cashier window asks of the parts of the window that load
// the member's lists: whether the cashier may serve members in arrears (maneja_atrasos),
// whether the member has loans in arrears (tiene_creditos_atrasados, asked after the
// window holds the new member's employer), and the member's drafts in transit
// (cargar_girostransito). The defaults answer as for a cashier with the arrears right
// and load nothing; the window installs the real loaders.
#include <QString>

namespace cashdesk {

class MemberHooks {
public:
    virtual ~MemberHooks() = default;
    virtual bool maneja_atrasos() { return true; }
    // `employer`: the employer of the member just read (cinstuasoc), whose switch for
    // payroll instalments in transit the arrears test asks.
    virtual bool tiene_creditos_atrasados(const QString& /*memberId*/, const QString& /*employer*/) { return false; }
    // The member's pending drafts in the window's currency; an empty id for all members.
    virtual void cargar_girostransito(const QString& /*memberId*/) {}
};

}  // namespace cashdesk
