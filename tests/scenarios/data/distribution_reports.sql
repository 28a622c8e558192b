-- Two distributions of each body for the distribution reports. Distribution
-- 2 of the township holds a discount, a penalty, a late installment payer,
-- a receipt voided within the distribution and the void of a receipt of
-- distribution 1. Amounts in ten-thousandths.
INSERT INTO tbl_District (District, Ward) VALUES ('12', '3');
INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag, SchoolName) VALUES ('12', '3', 'ELM TOWNSHIP', 'T', 'PELLISFORD AREA SCHOOL DISTRICT');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2015');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('12', '3', '2015');
INSERT INTO Spectax (District, Ward, TaxKey, Desc1) VALUES ('12', '3', '2', 'HYDRANT');
INSERT INTO Spectax (District, Ward, TaxKey, Desc1) VALUES ('12', '3', '1', 'LIGHTS');
INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES ('Letter', 'Office Laser');
INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) VALUES (1, '2015-04-15', '2015-04-16', 'T', 'RE');
INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) VALUES (2, '2015-06-30', '2015-07-01', 'T', 'RE');
INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) VALUES (1, '2015-06-30', '2015-07-01', 'S', 'RE');
INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) VALUES (1, '2015-06-30', '2015-07-01', 'C', 'RE');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, DTwp, S1Face, DS1Face, TPayFlag, TDisbNum) VALUES ('T', '100001', '    1', 0, '201504200001', 'ANDERSON LARRY W', '01001', '001', '00001', 12500000, -25000, 5000000, -10000, 'D', '201502');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, PTwp, S1Face, PS1Face, TPayFlag, TDisbNum) VALUES ('T', '100002', '    2', 3, '201506200002', 'BAKER MARY', '01001', '002', '00002', 8000000, 80000, 2000000, 20000, 'P', '201502');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, Payment1, Payment2, PenPayment1, PenPayment2, TPayFlag, Pay1Flag, Pay2Flag, TDisbNum) VALUES ('T', '100003', 'A0004', 0, '201506250003', 'CARTER JAMES AND ELIZABETH ANNE', '01002', '003', '00003', 6000000, 3000000, 3000000, 300000, 300000, 'I', 'P', 'P', '201502');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, TPayFlag, TDisbNum) VALUES ('T', '100005', '    5', 0, '201506260004', 'DAVIS PAT', '01002', '004', '00004', 40000000, 'F', '201502');
INSERT INTO TCVoidDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, TPayFlag, TDisbNum) VALUES ('T', '100005', '    5', 0, '201506260004', 'DAVIS PAT', '01002', '004', '00004', -40000000, 'F', '201502');
INSERT INTO TCVoidDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, TPayFlag, TDisbNum) VALUES ('T', '100006', '    6', 0, '201504010005', 'EVANS ROBIN', '01003', '001', '00005', -1500000, 'F', '201502');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, Twp, TPayFlag, TDisbNum) VALUES ('T', '100006', '    6', 0, '201504010005', 'EVANS ROBIN', '01003', '001', '00005', 1500000, 'F', '201501');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, School, DSchool, Sch1Face, SPayFlag, SDisbNum) VALUES ('S', '100001', '    1', 0, '201504200001', 'ANDERSON LARRY W', '01001', '001', '00001', 49680000, -993600, 1125000, 'D', '201501');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, School, Payment1, Payment2, PenPayment1, PenPayment2, SPayFlag, Pay1Flag, Pay2Flag, SDisbNum) VALUES ('S', '100003', 'A0004', 0, '201506250003', 'CARTER JAMES AND ELIZABETH ANNE', '01002', '003', '00003', 6000000, 3000000, 3000000, 300000, 0, 'I', 'P', 'F', '201501');
INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, County, Library, C1Face, CPayFlag, CDisbNum) VALUES ('C', '100001', '    1', 0, '201504200001', 'ANDERSON LARRY W', '01001', '001', '00001', 73125000, 7500000, 6250000, 'F', '201501');
INSERT INTO TCRefund (Control, BillNo, AdjNo, RecNum, RecNumID, Map3, Map4, Map5, Name, Addr1, City, State, ZipCode, Desc1, Refund, DisbNum, RDate) VALUES ('100002', '    2', 3, '201506200002', 1, '01001', '002', '00002', 'BAKER MARY', '14 OAK LANE', 'YORK', 'PA', '17403', 'OVERPAYMENT', 250000, '201501', '2015-06-20');
