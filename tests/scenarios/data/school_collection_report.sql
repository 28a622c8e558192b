-- School bills for the school edition's left-for-collection report. Amounts
-- in ten-thousandths.
INSERT INTO tbl_District (District, Ward) VALUES ('12', '3');
INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag) VALUES ('12', '3', 'ELM BOROUGH', 'B');
INSERT INTO tbl_County (County) VALUES ('York County');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2015');
INSERT INTO Millfile (District, Ward, TaxYear, Line1) VALUES ('12', '3', '2015', 'JANE DOE, TAX COLLECTOR');
INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES ('Letter', 'Office Laser');
-- Bill 1: every part unpaid; its flags stored empty and null.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, Addr1, City, State, ZipCode, Desc1, Desc2, AssTotal, County, PCounty, Twp, PTwp, School, PSchool, CPayFlag, TPayFlag, SPayFlag) VALUES ('12', '3', '100001', '    1', 'ADAMS RUTH', '01', '001', '001', '1 ELM ST', 'ELM', 'PA', '17001', 'LOT 4', 'HOUSE', 30000, 1000000, 1100000, 500000, 550000, 3000000, 3300000, '', NULL, ' ');
-- Bill 2: school paid, county unpaid: not listed.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, City, State, ZipCode, AssTotal, County, PCounty, School, PSchool, CPayFlag, TPayFlag, SPayFlag) VALUES ('12', '3', '100002', '    2', 'BAKER MARY', '01', '001', '002', 'ELM', 'PA', '17001', 20000, 700000, 770000, 2000000, 2200000, ' ', 'P', 'F');
-- Bill 3: school installments, the first paid.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, City, State, ZipCode, AssTotal, County, PCounty, Twp, PTwp, School, PSchool, Payment1, Payment2, Payment3, PenPayment1, PenPayment2, PenPayment3, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag) VALUES ('12', '3', '100003', '    3', 'CARTER JAMES', '01', '001', '003', 'ELM', 'PA', '17001', 40000, 800000, 880000, 400000, 440000, 3300000, 3630000, 1100000, 1100000, 1100000, 1210000, 1210000, 1210000, 'F', 'F', 'I', 'F', ' ', ' ');
