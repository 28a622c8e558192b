#pragma once
// Registers the school edition's left-for-collection report.
void registerSchoolCollectionWindows();
