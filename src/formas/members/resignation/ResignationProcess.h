#pragma once
// The resignation of one member, without widgets. The checks and questions come first and
// write nothing; then one transaction sets the member's status to "R" with the chosen
// labour condition, member condition, payment form and reason, records the resignation as
// the member's next "RE" row of ascopaliqu, freezes the instances of the products that
// his employer freezes on resignation (deproblock "R"), and, per client, sets the shares
// inactive (0233), the last exit date (0233) and the process log (0101). The first failure
// undoes everything. Only after the commit: the success message and the voucher.
//
// A member already resigned or liquidated is refused inside the transaction: the member
// update names the statuses it may change and must touch the member's row, so of two
// workstations resigning one member the second writes nothing.
//
//   ResignationProcess p(conn, switches, questions);
//   const auto r = p.run(member, choice);
//   if (r.done) screen.met_limpiar();
#include "ResignationTypes.h"

class Connection;

namespace members::resignation {

class ResignationProcess {
public:
    ResignationProcess(Connection& c, ResignationSwitches switches, ResignationQuestions questions = {});

    // Steps 2 to 13 of the process button (its own right check has passed).
    ResignationResult run(const ResignationMember& member, const ResignationChoice& choice);

    static QString screenName() { return QStringLiteral("asfprenunc"); }
    static QString canceledMessage() { return QStringLiteral("Se canceló la operación"); }
    static QString alreadyGoneMessage();
    static QString successMessage();

private:
    bool checksPass(const ResignationMember& m, const ResignationChoice& ch, ResignationResult* r);
    void warnPolicies(const QString& member);
    bool certificatesChecked(const QString& member, ResignationResult* r);
    // met_procesa: 1 when every write succeeded, -1 at the first failure.
    int met_procesa(const ResignationMember& m, const ResignationChoice& ch, QString* consecutive);
    bool updateMember(const ResignationMember& m, const ResignationChoice& ch);
    bool nextConsecutive(const QString& member, qint64* next);
    bool met_actualizaascopaliqu(const ResignationMember& m, const ResignationChoice& ch, const QString& budgetYear,
                                 qint64 consecutive);
    bool bloquear_productos(const QString& member, const QString& employer);
    void met_actbitacora(const QString& member);
    bool met_actualizaracciones(const QString& member);
    void show(const QString& text, const QString& title, Dialogs::Icon icon, ResignationResult* r = nullptr);

    Connection& m_c;
    ResignationSwitches m_switches;
    ResignationQuestions m_questions;
};

}  // namespace members::resignation
