/*
 * Takes one member through the plan of its format and records what happened. emitMember() builds a
 * fresh report, has the common data loaded, then runs the plan's steps in order on that same
 * report, so each step sees what the earlier ones left. Routes are called in the middle of the
 * plan with the layout chosen so far, and paper comes last. The page number and the list of
 * outcomes are what outlives a member.
 */
#include "StatementDispatch.h"

namespace statements {

namespace {

using K = DispatchStep::Kind;

QString s(const char* t) { return QString::fromLatin1(t); }

// The page number as the headers print it: "Hoja" and the number a rule of the run set;
// nothing while none has (the format's rule names no page number).
void setPageText(ReportVariables& v, int page) {
    // Page 3 gives "Hoja 3"; page 0, the value before a rule sets one, gives an empty text.
    v.set(s("vpbn_nnumpagina"), page);
    v.set(s("vlcc_hoja"), page > 0 ? s("Hoja %1").arg(page) : QString());
}

}  // namespace


QString routeName(int kind, int number, const QString& layout) {
    // The default covers the paper step, which emitMember() sends as a step of kind Layout.
    switch (K(kind)) {
    case K::Email: return s("email ") + layout;
    case K::SummaryEmail: return s("summary email");
    case K::PrintingHouse: return s("printing house %1").arg(number);
    case K::Character: return s("character %1").arg(number);
    default: return s("paper ") + layout;
    }
}

void retainKinds(Cursor& lines, const QString& kinds) {
    const int type = lines.columnIndex(s("tipo_a"));
    lines = lines.filtered([&](const Cursor& c, int r) {
        const QString t = c.value(r, type).toString().trimmed();
        // The empty test is needed because contains() is true for an empty text, which would let
        // lines without a kind stay. With "PD", a line of kind "P" stays and one of "X" goes.
        return !t.isEmpty() && kinds.contains(t);
    });
}

StatementDispatch::StatementDispatch(DispatchInputs inputs, ReportPreparations& preparations, StatementRoutes& routes)
    : m_in(std::move(inputs)), m_prep(preparations), m_routes(routes) {}

void StatementDispatch::route(const DispatchStep& step, const QString& layout, StatementReport& report, MemberDispatch& out) {
    const QDate date = report.member->vlcc_dfechaesta;
    RouteOutcome r;
    switch (step.kind) {
    case K::Email:
        // Leaving here, before the name is recorded, keeps an e-mail that was not asked for out of
        // both routes and failures.
        if (!m_in.email && !step.always) return;
        r = m_routes.email(date, layout, report);
        break;
    case K::SummaryEmail:
        if (!m_in.email) return;
        r = m_routes.summaryEmail(date, report);
        break;
    case K::PrintingHouse: r = m_routes.printingHouse(step.number, date, report); break;
    case K::Character: r = m_routes.character(step.number, report); break;
    default: r = m_routes.paper(layout, report); break;
    }
    const QString name = routeName(int(step.kind), step.number, layout);
    out.routes << name;
    if (!r.ok) out.failures << name + s(": ") + r.message;
}

MemberDispatch StatementDispatch::emitMember(const MemberStatement& member) {
    MemberDispatch out;
    out.member = member.vpbc_codigo;
    StatementReport report;
    report.member = &member;
    report.deduc_0158 = member.deduc_0158();
    // Starts from the page left by the previous member; a PageCounter or PageOne step below
    // replaces it.
    setPageText(report.variables, m_page);
    report.variables.set(s("vlcc_reporte"), QString(QLatin1Char(' ')));
    // Each exit goes through this, so a member that ended early or had no lines still leaves an
    // outcome for the closing.
    const auto done = [&]() -> MemberDispatch {
        m_outcomes.push_back(out);
        return out;
    };
    // The common data comes first because it may change the lines, and the check for none comes
    // after it.
    if (!m_prep.common(report)) {
        out.ended = true;
        return done();
    }
    if (report.deduc_0158.isEmpty()) {
        out.noLines = true;
        return done();
    }
    QString layout;
    for (const DispatchStep& step : dispatchPlan(m_in)) {
        switch (step.kind) {
        case K::Layout:
            // Later steps use the layout as it stands then: an Email step placed before a second
            // Layout step sends the first layout.
            layout = step.text;
            report.variables.set(s("vlcc_reporte"), layout);
            break;
        case K::Retain: retainKinds(report.deduc_0158, step.text); break;
        case K::Prepare:
            if (!m_prep.prepare(step.prep, report)) {
                out.ended = true;
                return done();
            }
            break;
        case K::PageCounter:
        case K::PageOne:
            m_page = step.kind == K::PageOne ? 1 : member.prp_ncontador;
            setPageText(report.variables, m_page);
            break;
        case K::Order: report.deduc_0158.sort(step.text.split(QLatin1Char(','))); break;
        case K::EndWithoutLines:
            // Checked again because a Retain or Prepare step may have removed the lines that were
            // there at the start.
            if (report.deduc_0158.isEmpty()) {
                out.noLines = true;
                return done();
            }
            break;
        default: route(step, layout, report, out); break;
        }
    }
    // The paper step; the notes are the member's own, so nothing carries to the next one.
    out.paper = paperLayout(m_in, layout);
    // The step carries just its kind, which takes route() to its default branch; the layout
    // printed is the one paperLayout() answered, which may be a client's replacement.
    if (!out.paper.isEmpty()) route(DispatchStep{K::Layout}, out.paper, report, out);
    return done();
}

void StatementDispatch::failLate(const QString& member, const QString& failure) {
    // Searches from the end, so a member emitted twice gets the failure on its latest outcome. A
    // code not found changes nothing.
    for (auto it = m_outcomes.rbegin(); it != m_outcomes.rend(); ++it)
        if (it->member.trimmed() == member.trimmed()) {
            it->failures << failure;
            return;
        }
}

QStringList StatementDispatch::failedMembers() const {
    QStringList out;
    // A member passed over without lines is not listed, since failed() looks at ended and failures
    // only.
    for (const MemberDispatch& m : m_outcomes)
        if (m.failed()) out << m.member;
    return out;
}

}  // namespace statements
