-- Unpaid, paid and installment bills for the left-for-collection and
-- ineligible Act 1 reports. Amounts in ten-thousandths.
INSERT INTO tbl_District (District, Ward) VALUES ('12', '3');
INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag) VALUES ('12', '3', 'ELM BOROUGH', 'B');
INSERT INTO tbl_County (County) VALUES ('York County');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2015');
INSERT INTO Millfile (District, Ward, TaxYear, Line1, BillSchool, LatePayment1Date, LatePayment2Date, LatePayment3Date) VALUES ('12', '3', '2015', 'JANE DOE, TAX COLLECTOR', 'L', '2015-04-01', '2015-06-01', '2015-08-01');
INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES ('Letter', 'Office Laser');
-- Bill 1: county and municipal tax unpaid; its flags stored empty and null.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, Addr1, City, State, ZipCode, Desc1, Desc2, AssTotal, County, PCounty, Twp, PTwp, CPayFlag, TPayFlag, SPayFlag) VALUES ('12', '3', '100001', '    1', 'ADAMS RUTH', '01', '001', '001', '1 ELM ST', 'ELM', 'PA', '17001', 'LOT 4', 'HOUSE', 30000, 1000000, 1100000, 500000, 550000, '', NULL, 'F');
-- Bill 2: paid.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, City, State, ZipCode, AssTotal, County, PCounty, Twp, PTwp, CPayFlag, TPayFlag, SPayFlag) VALUES ('12', '3', '100002', '    2', 'BAKER MARY', '01', '001', '002', 'ELM', 'PA', '17001', 20000, 700000, 770000, 300000, 330000, 'F', 'P', 'F');
-- Bill 3: installments 2 and 3 open; two late installments for the school list.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, City, State, ZipCode, AssTotal, County, PCounty, Twp, PTwp, Payment1, Payment2, Payment3, PenPayment1, PenPayment2, PenPayment3, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, HFFlag) VALUES ('12', '3', '100003', '    3', 'CARTER JAMES', '01', '001', '003', 'ELM', 'PA', '17001', 40000, 800000, 880000, 400000, 440000, 1000000, 1000000, 1000000, 1050000, 1050000, 1050000, 'F', 'I', 'I', 'F', ' ', ' ', 'A');
