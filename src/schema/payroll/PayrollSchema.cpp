// The payroll area: the payroll items and their charges, the guarantors of a loan, the
// payroll parameters row and the payroll's other tables (payroll/PayrollRecords.cpp).
// It runs after the members, products, credit and cash areas, whose stubs of the same
// tables it grows into the whole records.
#include "PayrollRecords.h"
#include "schema/members/ResignationSchema.h"
#include "schema/SchemaAreas.h"

namespace schema {

Area payrollArea() {
    Area a;
    a.name = QStringLiteral("payroll");
    a.migrations.push_back({1, payroll::payrollRecordSteps()});
    a.migrations.push_back({2, payroll::draftHistorySteps()});
    a.migrations.push_back({3, payroll::settlementBackupSteps()});
    // The members' history copy (ashmaestra) takes the master's columns this area added
    // after the members area laid the copy down (cconoccomo), so a new installation's copy
    // holds every column of the master, as an upgraded one does.
    a.migrations.push_back({4, {memberHistoryCopyStep()}});
    // The loans a member guarantees, found by the guarantor: the member inquiry's header
    // (a loan he pays by deduction) and the availability's guarantor lists read them by
    // him, which the guarantors' key (the loan first) cannot serve, so without this every
    // guarantor row was read.
    a.migrations.push_back({5, {ensureIndex(QStringLiteral("crgarafidu_fiador"), QStringLiteral("crgarafidu"),
                                            {QStringLiteral("cidasociad")})}});
    return a;
}

}  // namespace schema
