#pragma once
// Registers the school edition's distribution run, distribution reports and receipt report.
void registerSchoolDistributionWindows();
