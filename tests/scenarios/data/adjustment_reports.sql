-- Bills added, adjusted, exonerated and moved in May 2015, and two refunds of
-- paid bills in June, for the adjustment, address-change and paid-refund
-- reports. Amounts in ten-thousandths.
INSERT INTO tbl_District (District, Ward) VALUES ('12', '3');
INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag, SchoolName) VALUES ('12', '3', 'ELM TOWNSHIP', 'T', 'PELLISFORD AREA SCHOOL DISTRICT');
INSERT INTO Millfile (District, Ward, TaxYear, S1TaxName) VALUES ('00', '0', '2015', 'CNTY LIB');
INSERT INTO Millfile (District, Ward, TaxYear, S1TaxName) VALUES ('12', '3', '2015', '');
INSERT INTO Spectax (District, Ward, TaxKey, Desc1) VALUES ('12', '3', '1', 'HYDRANT');
INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES ('Letter', 'Office Laser');
-- Bill 1: adjusted twice, county paid at face; moved twice.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, MapRef, Addr1, City, State, ZipCode, Assland, AssImpr, County, Twp, School, CPayFlag, AdjFlag, CAddrFlag) VALUES ('12', '3', '100001', '    1', 'ANDERSON LARRY W', '01001', '001', '00001', '7-12', '12 ELM ST', 'ELM', 'PA', '17001', 20000, 80000, 1500000, 500000, 3000000, 'F', 'A', 'A');
INSERT INTO TCAdjust (Control, BillNo, AdjNo, Name, Map3, Map4, Map5, MapRef, Assland, AssImpr, County, Twp, School, AdjDate, Reason, AdjFlag) VALUES ('100001', '    1', 1, 'ANDERSON LARRY W', '01001', '001', '00001', '7-12', 20000, 70000, 1350000, 450000, 2700000, '2015-05-04', 'APPEAL GRANTED', 'A');
INSERT INTO TCAdjust (Control, BillNo, AdjNo, Name, Map3, Map4, Map5, MapRef, Assland, AssImpr, County, Twp, School, AdjDate, Reason, AdjFlag) VALUES ('100001', '    1', 2, 'ANDERSON LARRY W', '01001', '001', '00001', '7-12', 20000, 60000, 1200000, 450000, 2400000, '2015-05-20', 'GARAGE REMOVED', 'A');
INSERT INTO TCAddress (Control, BillNo, AddrID, Name, Map3, Map4, Map5, Addr1, City, State, ZipCode, ADate, Reason, Reportable, USPS) VALUES ('100001', '    1', 1, 'ANDERSON LARRY W', '01001', '001', '00001', 'PO BOX 4', 'ELM', 'PA', '17001', '2015-05-02', 'PO BOX', '0', '0');
INSERT INTO TCAddress (Control, BillNo, AddrID, Name, Map3, Map4, Map5, CoOwner, Addr1, City, State, ZipCode, ZipCode2, ADate, Reason, Reportable, USPS) VALUES ('100001', '    1', 2, 'ANDERSON TRUST', '01001', '001', '00001', 'LARRY W ANDERSON TRUSTEE', '88 RIVER RD', 'OAK HILL', 'PA', '17111', '4420', '2015-05-21', 'SOLD TO TRUST', '1', '0');
-- Bill 2: exonerated.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, MapRef, Addr1, City, State, ZipCode, Assland, AssImpr, County, School, AdjFlag) VALUES ('12', '3', '100002', '    2', 'BAKER MARY', '01001', '002', '00002', '7-13', '3 OAK LN', 'ELM', 'PA', '17001', 5000, 0, 750000, 1500000, 'A');
INSERT INTO TCAdjust (Control, BillNo, AdjNo, Name, Map3, Map4, Map5, MapRef, Assland, AssImpr, County, School, AdjDate, Reason, AdjFlag) VALUES ('100002', '    2', 1, 'BAKER MARY', '01001', '002', '00002', '7-13', 5000, 0, 750000, 1500000, '2015-05-11', 'CHURCH PROPERTY', 'X');
-- An added bill.
INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, MapRef, Addr1, City, State, ZipCode, Assland, AssImpr, County, Twp, School) VALUES ('12', '3', '100009', 'A0001', 'CARTER JAMES', '01002', '009', '00009', '8-1', '9 NEW CT', 'ELM', 'PA', '17001', 10000, 40000, 750000, 250000, 1500000);
INSERT INTO TCAdds (Control, BillNo, AdjDate, Reason) VALUES ('100009', 'A0001', '2015-05-15', 'NEW CONSTRUCTION');
-- Refunds of paid bills.
INSERT INTO TCRefundPaid (Control, BillNo, AdjNo, RecNum, RecNumID, Map3, Map4, Map5, Name, Addr1, City, State, ZipCode, ZipCode2, Desc1, Refund, County, Twp, RDate) VALUES ('100001', '    1', 2, '201504100007', 1, '01001', '001', '00001', 'ANDERSON LARRY W', '12 ELM ST', 'ELM', 'PA', '17001', '', 'ADJUSTED AFTER PAYMENT', 2000000, 1500000, 500000, '2015-06-02');
INSERT INTO TCRefundPaid (Control, BillNo, AdjNo, RecNum, RecNumID, Map3, Map4, Map5, Name, Addr1, City, State, ZipCode, ZipCode2, Desc1, Refund, School, PSchool, RDate) VALUES ('100002', '    2', 1, '201504110008', 1, '01001', '002', '00002', 'BAKER MARY', '3 OAK LN', 'ELM', 'PA', '17001', '1234', 'EXONERATED', 1575000, 1500000, 75000, '2015-06-15');
