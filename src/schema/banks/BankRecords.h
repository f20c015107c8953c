#pragma once
// The records of the banks area that are described column by column: the bank security
// parameters and the bank documents with their lines and side tables. The screens and
// processes that write them type their values by these definitions (schema::toColumn).
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema {

// bainstbanc and bactasbanc as the first migration creates them, column by column in
// table order: what the bank and bank-account screens type their values by.
const std::vector<ColumnDef>& bankColumns();
const std::vector<ColumnDef>& bankAccountColumns();
// gesegurban: the one row of bank security parameters, in the order the security screen
// reads it; the optional columns of newer databases (pergensoli, cnofechsup, cactimaest,
// cusaconh2h, nconsech2h) last.
const std::vector<ColumnDef>& bankSecurityColumns();
// baencadocu: the 36 columns in the order the bank screens insert a header, then the
// columns only other areas write (the reconciliation's match mark, the equalised
// document's type and the transfer number last).
const std::vector<ColumnDef>& bankDocumentColumns();
// badetadocu: the ledger lines of a document, in insert order.
const std::vector<ColumnDef>& bankDocumentLineColumns();

// The steps of the banks area's second migration: the format tables with the formats of
// a new installation, the one default bank, the widened counters and the bank security
// row (BankSetupSchema.cpp); the bank documents and the tables beside them
// (BankDocumentsSchema.cpp).
std::vector<Step> bankSetupSteps();
// The format meaning "no file" in baformato and baformatc (BankFileFormats.h).
std::vector<Step> noFileFormatSteps();
std::vector<Step> bankDocumentSteps();
// The tenth migration: bahencadoc, the history copy of the bank-document headers (the
// columns of baencadocu), found by the journal entry of the document.
std::vector<Step> bankDocumentHistorySteps();
// The fifth migration: the employees' bank accounts (rhctasbanc) and the discount
// clients (seproveedo) that a payment request may be linked to (RequestMastersSchema.cpp).
std::vector<Step> requestMasterSteps();

// The reconciliation records (ReconciliationSchema.cpp): the statement lines, the
// adjustments, the archives of a closed month and the transfer batches' header; the
// header's reconciliation columns on databases that lack them.
std::vector<Step> reconciliationSteps();
// The eighth migration: other modules' records that follow a cheque request to its
// cheque (OperationRecordsSchema.cpp).
std::vector<Step> operationRecordSteps();
// The ninth migration: the cheque layouts, their fields and the signature ranges
// (ChequeLayoutSchema.cpp).
std::vector<Step> chequeLayoutSteps();
// bahencdocu, the archive of the documents outstanding at a close: the header's columns
// of these names (bankDocumentColumns(), the operation number cut to ten characters),
// then the month and year closed.
const QStringList& outstandingDocumentColumnNames();
std::vector<ColumnDef> outstandingDocumentColumns();
// baesthisba, the archive of the statement lines outstanding at a close: the line's
// columns as keyed in, its month and year being those of the close.
std::vector<ColumnDef> outstandingLineColumns();

}  // namespace schema
