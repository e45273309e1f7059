#!/usr/bin/python3
"""Reads finance files back with the readers the finance apps use and prints
what they found as JSON, for the tests to compare: python3-ofxparse for OFX,
lxml for camt.053 (its structure checked against the message definition, see
CAMT_SEQUENCES), openpyxl for typed workbooks. Exits 1 with FAIL lines when a
file breaks the structure."""
import datetime
import decimal
import json
import re
import sys


def read_ofx(path):
    from ofxparse import OfxParser
    with open(path, "rb") as handle:
        ofx = OfxParser.parse(handle)
    accounts = []
    for account in ofx.accounts:
        statement = account.statement
        accounts.append({
            "account": account.account_id,
            "type": {0: "unknown", 1: "bank", 2: "creditcard", 3: "investment"}.get(account.type, str(account.type)),
            "accountType": getattr(account, "account_type", ""),
            "currency": statement.currency.upper() if statement.currency else "",
            "start": statement.start_date.strftime("%Y-%m-%d"),
            "end": statement.end_date.strftime("%Y-%m-%d"),
            "balance": str(statement.balance) if hasattr(statement, "balance") else None,
            "transactions": [{
                "id": t.id,
                "type": t.type,
                "date": t.date.strftime("%Y-%m-%d"),
                "amount": str(t.amount),
                "payee": t.payee,
                "memo": t.memo,
            } for t in statement.transactions],
        })
    return {"accounts": accounts}


# camt.053.001.02, the elements written, each with its children in the order
# the message definition (ISO 20022, BankToCustomerStatementV02) requires:
# (name, least, most); most None is unbounded. Children not listed here are
# refused, so an element in the wrong place or misspelt fails.
CAMT_SEQUENCES = {
    "Document": [("BkToCstmrStmt", 1, 1)],
    "BkToCstmrStmt": [("GrpHdr", 1, 1), ("Stmt", 1, None), ("SplmtryData", 0, None)],
    "GrpHdr": [("MsgId", 1, 1), ("CreDtTm", 1, 1), ("MsgRcpt", 0, 1), ("MsgPgntn", 0, 1), ("AddtlInf", 0, 1)],
    "Stmt": [("Id", 1, 1), ("ElctrncSeqNb", 0, 1), ("LglSeqNb", 0, 1), ("CreDtTm", 1, 1), ("FrToDt", 0, 1),
             ("CpyDplctInd", 0, 1), ("RptgSrc", 0, 1), ("Acct", 1, 1), ("RltdAcct", 0, 1), ("Intrst", 0, None),
             ("Bal", 1, None), ("TxsSummry", 0, 1), ("Ntry", 0, None), ("AddtlStmtInf", 0, 1)],
    "FrToDt": [("FrDtTm", 1, 1), ("ToDtTm", 1, 1)],
    "Acct": [("Id", 1, 1), ("Tp", 0, 1), ("Ccy", 0, 1), ("Nm", 0, 1), ("Ownr", 0, 1), ("Svcr", 0, 1)],
    "Acct/Id": "choice:IBAN,Othr",
    "Othr": [("Id", 1, 1), ("SchmeNm", 0, 1), ("Issr", 0, 1)],
    "Bal": [("Tp", 1, 1), ("CdtLine", 0, 1), ("Amt", 1, 1), ("CdtDbtInd", 1, 1), ("Dt", 1, 1), ("Avlbty", 0, None)],
    "Bal/Tp": [("CdOrPrtry", 1, 1), ("SubTp", 0, 1)],
    "CdOrPrtry": "choice:Cd,Prtry",
    "Bal/Dt": "choice:Dt,DtTm",
    "Ntry": [("NtryRef", 0, 1), ("Amt", 1, 1), ("CdtDbtInd", 1, 1), ("RvslInd", 0, 1), ("Sts", 1, 1),
             ("BookgDt", 0, 1), ("ValDt", 0, 1), ("AcctSvcrRef", 0, 1), ("Avlbty", 0, None), ("BkTxCd", 1, 1),
             ("ComssnWvrInd", 0, 1), ("AddtlInfInd", 0, 1), ("AmtDtls", 0, 1), ("Chrgs", 0, None),
             ("TechInptChanl", 0, 1), ("Intrst", 0, 1), ("NtryDtls", 0, None), ("AddtlNtryInf", 0, 1)],
    "BookgDt": "choice:Dt,DtTm",
    "ValDt": "choice:Dt,DtTm",
    "BkTxCd": [("Domn", 0, 1), ("Prtry", 0, 1)],
    "BkTxCd/Prtry": [("Cd", 1, 1), ("Issr", 0, 1)],
    "NtryDtls": [("Btch", 0, 1), ("TxDtls", 0, None)],
    "TxDtls": [("Refs", 0, 1), ("AmtDtls", 0, 1), ("Avlbty", 0, None), ("BkTxCd", 0, 1), ("Chrgs", 0, None),
               ("Intrst", 0, None), ("RltdPties", 0, 1), ("RltdAgts", 0, 1), ("Purp", 0, 1), ("RltdRmtInf", 0, None),
               ("RmtInf", 0, 1), ("RltdDts", 0, 1), ("RltdPric", 0, 1), ("RltdQties", 0, None), ("FinInstrmId", 0, 1),
               ("Tax", 0, 1), ("RtrInf", 0, 1), ("CorpActn", 0, 1), ("SfkpgAcct", 0, 1), ("AddtlTxInf", 0, 1)],
    "RmtInf": [("Ustrd", 0, None), ("Strd", 0, None)],
}
NS = "urn:iso:std:iso:20022:tech:xsd:camt.053.001.02"
MAX_LENGTH = {"MsgId": 35, "Id": 35, "NtryRef": 35, "AcctSvcrRef": 35, "Ustrd": 140, "AddtlNtryInf": 500, "Cd": 35}


def local(element):
    return element.tag.split("}", 1)[1] if "}" in element.tag else element.tag


def rule_for(element):
    parent = element.getparent()
    key = f"{local(parent)}/{local(element)}" if parent is not None else local(element)
    return CAMT_SEQUENCES.get(key, CAMT_SEQUENCES.get(local(element)))


def check_sequence(element, problems):
    rule = rule_for(element)
    children = [child for child in element if isinstance(child.tag, str)]
    path = element.getroottree().getpath(element)
    if rule is None:
        return
    if isinstance(rule, str):
        allowed = rule.split(":", 1)[1].split(",")
        if len(children) != 1 or local(children[0]) not in allowed:
            problems.append(f"{path}: needs exactly one of {allowed}, has {[local(c) for c in children]}")
        return
    position = 0
    for name, least, most in rule:
        count = 0
        while position < len(children) and local(children[position]) == name:
            count += 1
            position += 1
        if count < least or (most is not None and count > most):
            problems.append(f"{path}: {name} occurs {count} times")
    if position != len(children):
        problems.append(f"{path}: {local(children[position])} is not allowed there")


def check_values(element, problems):
    name = local(element)
    text = element.text or ""
    path = element.getroottree().getpath(element)
    if len(element) == 0 and not text.strip():
        problems.append(f"{path}: empty")
    if name in MAX_LENGTH and len(element) == 0 and len(text) > MAX_LENGTH[name]:
        problems.append(f"{path}: longer than {MAX_LENGTH[name]}")
    if name == "Amt":
        if not re.fullmatch(r"\d{1,13}(\.\d{1,5})?", text):
            problems.append(f"{path}: amount {text!r} is no non-negative decimal")
        if not re.fullmatch(r"[A-Z]{3}", element.get("Ccy", "")):
            problems.append(f"{path}: currency {element.get('Ccy')!r}")
    if name == "Ccy" and not re.fullmatch(r"[A-Z]{3}", text):
        problems.append(f"{path}: currency {text!r}")
    if name == "IBAN" and not re.fullmatch(r"[A-Z]{2}[0-9]{2}[a-zA-Z0-9]{1,30}", text):
        problems.append(f"{path}: IBAN {text!r}")
    if name == "CdtDbtInd" and text not in ("CRDT", "DBIT"):
        problems.append(f"{path}: {text!r}")
    if name == "Sts" and text not in ("BOOK", "PDNG", "INFO"):
        problems.append(f"{path}: status {text!r}")
    if name == "Dt" and len(element) == 0:
        datetime.date.fromisoformat(text)
    if name in ("CreDtTm", "FrDtTm", "ToDtTm", "DtTm"):
        datetime.datetime.fromisoformat(text)
    if name == "Cd" and local(element.getparent()) == "CdOrPrtry" and text not in ("OPBD", "CLBD", "PRCD", "ITBD", "CLAV", "FWAV", "ITAV", "OPAV", "INFO", "XPCD"):
        problems.append(f"{path}: balance code {text!r}")


def read_camt(path):
    from lxml import etree
    tree = etree.parse(path)
    root = tree.getroot()
    problems = []
    if root.tag != f"{{{NS}}}Document":
        problems.append(f"root is {root.tag}")
    for element in root.iter():
        if not isinstance(element.tag, str):
            continue
        if not element.tag.startswith(f"{{{NS}}}"):
            problems.append(f"{tree.getpath(element)}: outside the namespace")
        check_sequence(element, problems)
        check_values(element, problems)
    ns = {"c": NS}
    statements = []
    for stmt in root.findall("c:BkToCstmrStmt/c:Stmt", ns):
        def amount(node):
            value = decimal.Decimal(node.findtext("c:Amt", namespaces=ns))
            return str(-value if node.findtext("c:CdtDbtInd", namespaces=ns) == "DBIT" else value)
        balances = {b.findtext("c:Tp/c:CdOrPrtry/c:Cd", namespaces=ns): amount(b) for b in stmt.findall("c:Bal", ns)}
        account_id = stmt.find("c:Acct/c:Id", ns)
        statements.append({
            "account": "".join(account_id.itertext()).strip(),
            "currency": stmt.findtext("c:Acct/c:Ccy", namespaces=ns),
            "from": stmt.findtext("c:FrToDt/c:FrDtTm", namespaces=ns)[:10],
            "to": stmt.findtext("c:FrToDt/c:ToDtTm", namespaces=ns)[:10],
            "balances": balances,
            "entries": [{
                "amount": amount(e),
                "booked": e.findtext("c:BookgDt/c:Dt", namespaces=ns),
                "value": e.findtext("c:ValDt/c:Dt", namespaces=ns),
                "ref": e.findtext("c:AcctSvcrRef", namespaces=ns),
                "details": " ".join(u.text for u in e.findall("c:NtryDtls/c:TxDtls/c:RmtInf/c:Ustrd", ns)),
            } for e in stmt.findall("c:Ntry", ns)],
        })
    return {"problems": problems, "statements": statements}


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        rows = []
        for row in sheet.iter_rows():
            cells = []
            for cell in row:
                value = cell.value
                kind = type(value).__name__
                if isinstance(value, datetime.datetime):
                    value = value.date().isoformat()
                cells.append({"type": kind, "value": value, "format": cell.number_format})
            rows.append(cells)
        sheets.append({"name": sheet.title, "rows": rows})
    return {"sheets": sheets}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    reader = {"ofx": read_ofx, "camt": read_camt, "xlsx": read_xlsx}[kind]
    result = reader(path)
    print(json.dumps(result, default=str))
    return 1 if result.get("problems") else 0


if __name__ == "__main__":
    sys.exit(main())
