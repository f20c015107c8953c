#pragma once
// met_selecformrep: one member's statement through its format. The common report data,
// the exit for a member without lines, the steps of the format's rules (FormatRules) with
// their preparations and routes, the paper step, and the member's notes cleared. The
// dispatch keeps each member's route outcomes, so the run's closing can name the members
// whose statement failed.
//
//   StatementDispatch dispatch(inputs, preparations, routes);
//   issueGathering.setEmitter([&](const MemberStatement& m) { dispatch.emitMember(m); return true; });
#include "FormatRules.h"
#include "StatementRoutes.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace statements {

// The report data of one member (the preparations of each format); each answers false
// after showing its message, which ends that member's dispatch only.
class ReportPreparations {
public:
    virtual ~ReportPreparations() = default;
    // The common data of every statement, before the check for lines.
    virtual bool common(StatementReport& report) = 0;
    virtual bool prepare(Prep prep, StatementReport& report) = 0;
    // A read that failed, as the user read it: the run stops at it (empty while none).
    virtual QString readFailure() const { return {}; }
};

// How one member's dispatch went.
struct MemberDispatch {
    QString member;
    QStringList routes;      // the routes called, in order ("email dereestct1", "paper dereestct1")
    QStringList failures;    // the routes that failed, with their message
    bool ended = false;      // a preparation failed: nothing further for the member
    bool noLines = false;    // passed over without lines
    QString paper;           // the layout printed on paper (empty: none)
    bool failed() const { return ended || !failures.isEmpty(); }
};

class StatementDispatch {
public:
    StatementDispatch(DispatchInputs inputs, ReportPreparations& preparations, StatementRoutes& routes);

    // The statement date the routes are given (vlcc_dfechaesta of the member).
    MemberDispatch emitMember(const MemberStatement& member);

    // Every member's outcome in the run's order.
    const std::vector<MemberDispatch>& outcomes() const { return m_outcomes; }
    // The members whose statement failed on some route or preparation, in order.
    QStringList failedMembers() const;
    // A route that answered for the member and failed afterwards (a PDF drawn by a
    // worker): `failure` joins the member's failures, as his route's name and message.
    void failLate(const QString& member, const QString& failure);
    // vpbn_nnumpagina: kept from member to member until a rule sets it again.
    int pageNumber() const { return m_page; }

private:
    void route(const DispatchStep& step, const QString& layout, StatementReport& report, MemberDispatch& out);
    DispatchInputs m_in;
    ReportPreparations& m_prep;
    StatementRoutes& m_routes;
    std::vector<MemberDispatch> m_outcomes;
    int m_page = 0;
};

// Keeps the lines of the kinds in `kinds` (tipo_a), deleting the others from the cursor.
void retainKinds(Cursor& lines, const QString& kinds);

}  // namespace statements
