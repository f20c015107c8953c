#pragma once
// Registers by name the screens the member inquiry opens and the menu does not: the text
// viewer of the credit detail's observations (asfpobserv) the products panel's detail
// (asfpconpro), the search's collection messages (asfpmensaj) and the financial position
// (ASFRCRPRGR).
class ScreenRegistry;
void registerInquiryViewScreens(ScreenRegistry& registry);
