-- An upgrade that stopped half way: TCReceipt has its bank flag, TCVoidReceipt has not.
INSERT INTO tbl_District (District, Ward) VALUES ('13', '1');
INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag, SchoolName) VALUES ('13', '1', 'ELM TOWNSHIP', 'T', 'PELLISFORD AREA SCHOOL DISTRICT');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2015');
INSERT INTO TCReceipt (Recnum, BillNo, Checknum) VALUES ('201503010001', '    1', '1001');
INSERT INTO TCVoidReceipt (Recnum, BillNo, Checknum) VALUES ('201503010002', '    2', '1002');
ALTER TABLE TCReceipt ADD COLUMN BankFlag TEXT CHECK (length(BankFlag) <= 1);
UPDATE TCReceipt SET BankFlag = 'B';
