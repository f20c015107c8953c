#pragma once
// The digital archive: a PDF copy of a printed report, filed under the member it concerns
// (or "sistema"), when the company row says so (gecompania.carchidigi "S").
//
// Copies go to "<folder>/<member id>/<layout>_<yyyyMMdd_HHmmss_zzz>.pdf". The folder is
// "copias" in the workstation's application data folder unless the start-up or a test
// sets another. Each copy writes the audit action "12" with the calling screen's name and
// the member id.
#include "reports/ReportLayout.h"
#include "reports/ReportVariables.h"

#include "db/Cursor.h"

class DigitalArchive {
public:
    static void setFolder(const QString& folder);  // empty: the default folder
    static QString folder();

    // True when gecompania.carchidigi is "S".
    static bool enabled();

    // Writes the copy and its audit line; the copy's path, or an empty text with the
    // reason in *error.
    static QString file(const ReportLayout& layout, const Cursor& cursor,
                        const ReportVariables& variables, const QString& screenName,
                        const QString& memberId, const QString& optionCode, QString* error);
};
