-- A year whose receipt tables were made before the bank flag existed.
INSERT INTO tbl_District (District, Ward) VALUES ('13', '1');
INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag, SchoolName) VALUES ('13', '1', '  ELM TOWNSHIP ', 'T', '  Example School District ');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2015');
INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('13', '1', '2015');
INSERT INTO TCReceipt (Recnum, BillNo, Checknum) VALUES ('201503010001', '    1', '1001');
INSERT INTO TCReceipt (Recnum, BillNo, Checknum) VALUES ('201503010002', '    2', 'RIVU');
INSERT INTO TCReceipt (Recnum, BillNo, Checknum) VALUES ('201503010003', '    3', 'Razavudu Vide');
INSERT INTO TCReceipt (Recnum, BillNo, Checknum) VALUES ('201503010004', '    4', 'RIVU 5521');
INSERT INTO TCVoidReceipt (Recnum, BillNo, Checknum) VALUES ('201503010005', '    5', 'DEDIZOZO');
INSERT INTO TCVoidReceipt (Recnum, BillNo, Checknum) VALUES ('201503010006', '    6', 'CASH');
