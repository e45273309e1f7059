<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Tallyfold</name>
    <message id="head_sub">
        <source>| PDF to CSV</source>
        <extracomment>Header subtitle next to the product name</extracomment>
        <translation>| PDF to CSV</translation>
    </message>
    <message id="tool_snap">
        <source>Auto Snap</source>
        <extracomment>Header toolbar toggle: snaps zone edges to nearby text</extracomment>
        <translation>Auto Snap</translation>
    </message>
    <message id="tool_bounds">
        <source>Show Text Bounds</source>
        <extracomment>Header toolbar toggle: outlines every word found on the page</extracomment>
        <translation>Show Text Bounds</translation>
    </message>
    <message id="mode_all">
        <source>All Pages</source>
        <extracomment>Header toolbar: extraction scope option, extract from every page</extracomment>
        <translation>All Pages</translation>
    </message>
    <message id="mode_curr">
        <source>Current</source>
        <extracomment>Header toolbar: extraction scope option, extract from the current page only</extracomment>
        <translation>Current</translation>
    </message>
    <message id="btn_upload">
        <source>Upload PDF</source>
        <extracomment>Header toolbar button that opens a PDF file</extracomment>
        <translation>Upload PDF</translation>
    </message>
    <message id="btn_extract">
        <source>Extract Data</source>
        <extracomment>Header toolbar button that runs the extraction</extracomment>
        <translation>Extract Data</translation>
    </message>
    <message id="ls_zones">
        <source>Extraction Zones</source>
        <extracomment>Zones sidebar heading</extracomment>
        <translation>Extraction Zones</translation>
    </message>
    <message id="ls_page">
        <source>Page</source>
        <extracomment>Zones sidebar: page label, followed by a page number</extracomment>
        <translation>Page</translation>
    </message>
    <message id="ls_apply">
        <source>Apply Template</source>
        <extracomment>Zones sidebar button that opens the apply-template dialog</extracomment>
        <translation>Apply Template</translation>
    </message>
    <message id="ls_save">
        <source>Save</source>
        <extracomment>Zones sidebar button: save the zones as a template file</extracomment>
        <translation>Save</translation>
    </message>
    <message id="ls_load">
        <source>Load</source>
        <extracomment>Zones sidebar button: load a template file</extracomment>
        <translation>Load</translation>
    </message>
    <message id="ls_empty_title">
        <source>No zones yet</source>
        <extracomment>Zones sidebar: title shown when no zone exists</extracomment>
        <translation>No zones yet</translation>
    </message>
    <message id="ls_empty_desc">
        <source>Draw boxes on the PDF</source>
        <extracomment>Zones sidebar: hint shown when no zone exists</extracomment>
        <translation>Draw boxes on the PDF</translation>
    </message>
    <message id="ls_name_reserved">
        <source>A zone is named PAGE NUMBER, the name of the page-break column: give it another name.</source>
        <extracomment>Warning under the zone list when a zone bears the page-break column's name; PAGE NUMBER stays in English</extracomment>
        <translation>A zone is named PAGE NUMBER, the name of the page-break column: give it another name.</translation>
    </message>
    <message id="ls_name_clash">
        <source>Two zones on this page are named &quot;{name}&quot;: both columns would hold the same text. Give each zone a name of its own.</source>
        <extracomment>Warning under the zone list when two zones of the page share a name; {name} is that name</extracomment>
        <translation>Two zones on this page are named &quot;{name}&quot;: both columns would hold the same text. Give each zone a name of its own.</translation>
    </message>
    <message id="ac_clean_page">
        <source>Clean this Page</source>
        <extracomment>Zones sidebar action: removes all zones from the current page</extracomment>
        <translation>Clean this Page</translation>
    </message>
    <message id="cv_page">
        <source>Page</source>
        <extracomment>Page canvas: page label, followed by a page number</extracomment>
        <translation>Page</translation>
    </message>
    <message id="cv_rendering">
        <source>RENDERING PDF...</source>
        <extracomment>Page canvas: overlay while a page is being drawn (capitals in the original)</extracomment>
        <translation>RENDERING PDF...</translation>
    </message>
    <message id="cv_empty_title">
        <source>Upload a Bank Statement</source>
        <extracomment>Page canvas: title shown before any document is loaded</extracomment>
        <translation>Upload a Bank Statement</translation>
    </message>
    <message id="cv_empty_desc">
        <source>Open a PDF (Ctrl+O) or drop one here.</source>
        <extracomment>Page canvas: hint shown before any document is loaded</extracomment>
        <translation>Open a PDF (Ctrl+O) or drop one here.</translation>
    </message>
    <message id="cv_drop_title">
        <source>Drop PDF Here</source>
        <extracomment>Page canvas: overlay title while a file is dragged over the window</extracomment>
        <translation>Drop PDF Here</translation>
    </message>
    <message id="cv_drop_desc">
        <source>Release to load document</source>
        <extracomment>Page canvas: overlay hint while a file is dragged over the window</extracomment>
        <translation>Release to load document</translation>
    </message>
    <message id="ac_jump_placeholder">
        <source>Go to page...</source>
        <extracomment>Placeholder of the go-to-page number field</extracomment>
        <translation>Go to page...</translation>
    </message>
    <message id="rs_title">
        <source>Data Preview</source>
        <extracomment>Preview panel heading</extracomment>
        <translation>Data Preview</translation>
    </message>
    <message id="rs_edit">
        <source>Edit</source>
        <extracomment>Preview panel button that opens the data editor</extracomment>
        <translation>Edit</translation>
    </message>
    <message id="rs_csv">
        <source>CSV</source>
        <extracomment>Preview panel button that exports the rows as CSV</extracomment>
        <translation>CSV</translation>
    </message>
    <message id="rs_waiting">
        <source>Waiting for extraction...</source>
        <extracomment>Preview panel: shown before anything has been extracted</extracomment>
        <translation>Waiting for extraction...</translation>
    </message>
    <message id="rs_partial">
        <source>Partial table: only pages {from} to {to} were read. Page {page} could not be read.</source>
        <extracomment>Preview notice when an extraction stopped at a page that could not be read; {from} and {to} are the first and last page whose rows are shown, {page} the page that failed</extracomment>
        <translation>Partial table: only pages {from} to {to} were read. Page {page} could not be read.</translation>
    </message>
    <message id="rs_blank_pages">
        <source>Blank pages, not read: {pages}.</source>
        <extracomment>Preview notice: pages on which nothing shows were skipped, not read by text recognition; {pages} lists their numbers</extracomment>
        <translation>Blank pages, not read: {pages}.</translation>
    </message>
    <message id="rs_page_only">
        <source>Only page {page} was read. Other pages have zones too.</source>
        <extracomment>Preview notice after extracting only the page shown while other pages have zones; {page} is the page read</extracomment>
        <translation>Only page {page} was read. Other pages have zones too.</translation>
    </message>
    <message id="rs_read_all">
        <source>Extract All Pages</source>
        <extracomment>Button in the preview notice: switch the page mode to all pages and extract them</extracomment>
        <translation>Extract All Pages</translation>
    </message>
    <message id="rs_saved_to">
        <source>✅ Saved to: </source>
        <extracomment>Message after the CSV was saved; the file's path follows the text</extracomment>
        <translation>✅ Saved to: </translation>
    </message>
    <message id="rs_save_failed">
        <source>FAILED: </source>
        <extracomment>Start of the message when the CSV could not be saved; the reason follows the text</extracomment>
        <translation>FAILED: </translation>
    </message>
    <message id="tm_title">
        <source>Apply Boxes</source>
        <extracomment>Apply-zones dialog title</extracomment>
        <translation>Apply Boxes</translation>
    </message>
    <message id="tm_desc">
        <source>Select where to apply these zones.</source>
        <extracomment>Apply-zones dialog description</extracomment>
        <translation>Select where to apply these zones.</translation>
    </message>
    <message id="tm_curr_title">
        <source>Current Page Only</source>
        <extracomment>Apply-zones dialog: option title</extracomment>
        <translation>Current Page Only</translation>
    </message>
    <message id="tm_curr_desc">
        <source>Apply to page {n}</source>
        <extracomment>Apply-zones dialog: option detail; {n} is the page number</extracomment>
        <translation>Apply to page {n}</translation>
    </message>
    <message id="tm_next_title">
        <source>Next Page</source>
        <extracomment>Apply-zones dialog: option title</extracomment>
        <translation>Next Page</translation>
    </message>
    <message id="tm_next_desc">
        <source>Copy to page {n}</source>
        <extracomment>Apply-zones dialog: option detail; {n} is the page number</extracomment>
        <translation>Copy to page {n}</translation>
    </message>
    <message id="tm_all_title">
        <source>All Pages</source>
        <extracomment>Apply-zones dialog: option title</extracomment>
        <translation>All Pages</translation>
    </message>
    <message id="tm_all_desc">
        <source>Copy to entire document</source>
        <extracomment>Apply-zones dialog: option detail</extracomment>
        <translation>Copy to entire document</translation>
    </message>
    <message id="tm_cust_title">
        <source>Custom Range</source>
        <extracomment>Apply-zones dialog: option title for a page range</extracomment>
        <translation>Custom Range</translation>
    </message>
    <message id="tm_from">
        <source>From {n}</source>
        <extracomment>Apply-zones dialog: the words around the first page field, which stands at {n} ("From [n] to [m]")</extracomment>
        <translation>From {n}</translation>
    </message>
    <message id="tm_to">
        <source>to {n}</source>
        <extracomment>Apply-zones dialog: the words around the second page field, which stands at {n} ("From [n] to [m]")</extracomment>
        <translation>to {n}</translation>
    </message>
    <message id="tm_btn_apply">
        <source>Apply Range</source>
        <extracomment>Apply-zones dialog: button that applies the zones to the page range</extracomment>
        <translation>Apply Range</translation>
    </message>
    <message id="tm_cancel">
        <source>Cancel</source>
        <extracomment>Apply-zones dialog: cancel button</extracomment>
        <translation>Cancel</translation>
    </message>
    <message id="tm_title_copy">
        <source>Apply Current Boxes</source>
        <extracomment>Apply-zones dialog title when copying the current page's zones</extracomment>
        <translation>Apply Current Boxes</translation>
    </message>
    <message id="tm_desc_copy">
        <source>Copy boxes from this page to others.</source>
        <extracomment>Apply-zones dialog description when copying the current page's zones</extracomment>
        <translation>Copy boxes from this page to others.</translation>
    </message>
    <message id="tm_title_load">
        <source>Apply Loaded Template</source>
        <extracomment>Apply-zones dialog title after a template file was loaded</extracomment>
        <translation>Apply Loaded Template</translation>
    </message>
    <message id="tm_desc_load">
        <source>Apply the loaded JSON template.</source>
        <extracomment>Apply-zones dialog description after a template file was loaded</extracomment>
        <translation>Apply the loaded JSON template.</translation>
    </message>
    <message id="tm_skipped">
        <source>{n} entries of the template were left out because they are not zones. The first, entry {i}: {reason}.</source>
        <extracomment>Message after loading a template some of whose entries are not zones; {n} is how many were left out, {i} the number of the first one, {reason} why it is not a zone</extracomment>
        <translation>{n} entries of the template were left out because they are not zones. The first, entry {i}: {reason}.</translation>
    </message>
    <message id="tm_renamed">
        <source>{n} zones of the template were renamed so that each column has a name of its own: names must differ, must not be PAGE NUMBER and hold at most {max} characters. The first, entry {i}: &quot;{from}&quot; is now &quot;{to}&quot;.</source>
        <extracomment>Message after loading a template whose zone names clash or are too long; {n} how many were renamed, {max} the longest name kept, {i} the entry, {from} and {to} its old and new name. PAGE NUMBER is a column name and stays in English</extracomment>
        <translation>{n} zones of the template were renamed so that each column has a name of its own: names must differ, must not be PAGE NUMBER and hold at most {max} characters. The first, entry {i}: &quot;{from}&quot; is now &quot;{to}&quot;.</translation>
    </message>
    <message id="tm_skip_missing">
        <source>{field} is missing</source>
        <extracomment>Reason in the skipped-entries message; {field} is a coordinate name such as xPct, kept as is</extracomment>
        <translation>{field} is missing</translation>
    </message>
    <message id="tm_skip_not_number">
        <source>{field} is not a number</source>
        <extracomment>Reason in the skipped-entries message; {field} is a coordinate name such as xPct, kept as is</extracomment>
        <translation>{field} is not a number</translation>
    </message>
    <message id="tm_skip_not_object">
        <source>it is not a zone record</source>
        <extracomment>Reason in the skipped-entries message: the entry is not a zone record at all</extracomment>
        <translation>it is not a zone record</translation>
    </message>
    <message id="doc_title">
        <source>My Documents</source>
        <extracomment>Documents drawer heading</extracomment>
        <translation>My Documents</translation>
    </message>
    <message id="doc_empty">
        <source>No documents loaded.</source>
        <extracomment>Documents drawer: shown when no document is open</extracomment>
        <translation>No documents loaded.</translation>
    </message>
    <message id="doc_add">
        <source>Add PDF</source>
        <extracomment>Documents drawer button that opens another PDF</extracomment>
        <translation>Add PDF</translation>
    </message>
    <message id="set_title">
        <source>Configuration</source>
        <extracomment>Settings dialog title (also named in the PDF-limit notice)</extracomment>
        <translation>Configuration</translation>
    </message>
    <message id="set_eng_title">
        <source>Extraction Engine</source>
        <extracomment>Settings: section title</extracomment>
        <translation>Extraction Engine</translation>
    </message>
    <message id="set_eng_desc">
        <source>Tolerance, overlap, logic</source>
        <extracomment>Settings: section subtitle</extracomment>
        <translation>Tolerance, overlap, logic</translation>
    </message>
    <message id="set_perf_title">
        <source>Performance</source>
        <extracomment>Settings: section title (also named in the PDF-limit notice)</extracomment>
        <translation>Performance</translation>
    </message>
    <message id="set_perf_desc">
        <source>Effects &amp; Animations</source>
        <extracomment>Settings: section subtitle</extracomment>
        <translation>Effects &amp; Animations</translation>
    </message>
    <message id="set_row_tol">
        <source>Row Tolerance</source>
        <extracomment>Settings: slider label; how far apart words may be vertically and still count as one row</extracomment>
        <translation>Row Tolerance</translation>
    </message>
    <message id="set_row_desc">
        <source>Increase if a single line splits into two.</source>
        <extracomment>Settings: help text under the row tolerance slider</extracomment>
        <translation>Increase if a single line splits into two.</translation>
    </message>
    <message id="set_strict">
        <source>Strictness</source>
        <extracomment>Settings: slider label; how much of a word's width must lie inside a zone for the word to be taken</extracomment>
        <translation>Strictness</translation>
    </message>
    <message id="set_strict_desc">
        <source>Increase if you want more precise extracted data.</source>
        <extracomment>Settings: help text under the strictness slider</extracomment>
        <translation>Increase if you want more precise extracted data.</translation>
    </message>
    <message id="set_breaks">
        <source>Show Page Breaks</source>
        <extracomment>Settings: toggle that marks where each page starts in the extracted rows</extracomment>
        <translation>Show Page Breaks</translation>
    </message>
    <message id="set_breaks_desc">
        <source>Visual indicator between pages</source>
        <extracomment>Settings: help text under the page-break toggle</extracomment>
        <translation>Visual indicator between pages</translation>
    </message>
    <message id="set_vis_style">
        <source>Visual Style</source>
        <extracomment>Settings: label of the page-break style choice</extracomment>
        <translation>Visual Style</translation>
    </message>
    <message id="pb_col">
        <source>Column</source>
        <extracomment>Settings: page-break style option, a column holding the page number</extracomment>
        <translation>Column</translation>
    </message>
    <message id="pb_line">
        <source>Line</source>
        <extracomment>Settings: page-break style option, a divider line between rows</extracomment>
        <translation>Line</translation>
    </message>
    <message id="pb_color">
        <source>Color Row</source>
        <extracomment>Settings: page-break style option, a coloured separator row</extracomment>
        <translation>Color Row</translation>
    </message>
    <message id="pb_line_col">
        <source>Line Color</source>
        <extracomment>Settings: colour picker for the page-break divider line</extracomment>
        <translation>Line Color</translation>
    </message>
    <message id="set_merge">
        <source>Forced Row Merge</source>
        <extracomment>Settings: toggle that folds continuation lines (lines without a date) into the previous transaction row</extracomment>
        <translation>Forced Row Merge</translation>
    </message>
    <message id="set_merge_desc">
        <source>Combines isolated lines into a single line.</source>
        <extracomment>Settings: help text under the forced row merge toggle</extracomment>
        <translation>Combines isolated lines into a single line.</translation>
    </message>
    <message id="set_page_timeout">
        <source>Page Time Limit</source>
        <extracomment>Settings: label of the number field for how long reading one page may take</extracomment>
        <translation>Page Time Limit</translation>
    </message>
    <message id="set_page_timeout_desc">
        <source>Seconds a page may take to read before it is skipped.</source>
        <extracomment>Settings: help text under the page time limit field</extracomment>
        <translation>Seconds a page may take to read before it is skipped.</translation>
    </message>
    <message id="set_vis_eff">
        <source>Visual Effects</source>
        <extracomment>Settings: toggle for blur and translucency effects</extracomment>
        <translation>Visual Effects</translation>
    </message>
    <message id="set_vis_desc">
        <source>Blur &amp; Glassmorphism</source>
        <extracomment>Settings: help text under the visual effects toggle</extracomment>
        <translation>Blur &amp; Glassmorphism</translation>
    </message>
    <message id="set_anim">
        <source>Animations</source>
        <extracomment>Settings: toggle for interface animations</extracomment>
        <translation>Animations</translation>
    </message>
    <message id="set_anim_desc">
        <source>Smooth UI transitions</source>
        <extracomment>Settings: help text under the animations toggle</extracomment>
        <translation>Smooth UI transitions</translation>
    </message>
    <message id="perf_max_docs_label">
        <source>Max PDFs per Session</source>
        <extracomment>Settings: label of the number field limiting how many PDFs can be open at once</extracomment>
        <translation>Max PDFs per Session</translation>
    </message>
    <message id="perf_max_docs_desc">
        <source>Limits total PDFs loaded. 0 = unlimited.</source>
        <extracomment>Settings: help text under the PDF limit field</extracomment>
        <translation>Limits total PDFs loaded. 0 = unlimited.</translation>
    </message>
    <message id="perf_max_docs_hint">
        <source>0 = ∞</source>
        <extracomment>Settings: short hint beside the PDF limit field (zero means no limit)</extracomment>
        <translation>0 = ∞</translation>
    </message>
    <message id="set_tip">
        <source>Tip:</source>
        <extracomment>Settings: bold lead-in before the tip text</extracomment>
        <translation>Tip:</translation>
    </message>
    <message id="set_tip_desc">
        <source>Disable effects if the app feels slow.</source>
        <extracomment>Settings: tip text after the lead-in</extracomment>
        <translation>Disable effects if the app feels slow.</translation>
    </message>
    <message id="btn_save_set">
        <source>Save Changes</source>
        <extracomment>Settings: button that stores the settings</extracomment>
        <translation>Save Changes</translation>
    </message>
    <message id="set_lang_title">
        <source>Language</source>
        <extracomment>Settings: section title</extracomment>
        <translation>Language</translation>
    </message>
    <message id="set_lang_desc">
        <source>Interface language</source>
        <extracomment>Settings: section subtitle</extracomment>
        <translation>Interface language</translation>
    </message>
    <message id="set_lang_select">
        <source>Select the application language:</source>
        <extracomment>Settings: label above the language list</extracomment>
        <translation>Select the application language:</translation>
    </message>
    <message id="ed_title">
        <source>Data Editor</source>
        <extracomment>Data editor window title</extracomment>
        <translation>Data Editor</translation>
    </message>
    <message id="ed_close">
        <source>Close</source>
        <extracomment>Data editor: close button</extracomment>
        <translation>Close</translation>
    </message>
    <message id="ed_save">
        <source>Save Changes</source>
        <extracomment>Data editor: button that keeps the edits</extracomment>
        <translation>Save Changes</translation>
    </message>
    <message id="ed_bal_title">
        <source>Running Balance</source>
        <extracomment>Data editor: card title for the running balance tool</extracomment>
        <translation>Running Balance</translation>
    </message>
    <message id="ed_bal_desc">
        <source>Calculate a running total based on credit/debit columns.</source>
        <extracomment>Data editor: card text for the running balance tool</extracomment>
        <translation>Calculate a running total based on credit/debit columns.</translation>
    </message>
    <message id="ed_bal_create">
        <source>Create Balance Sheet</source>
        <extracomment>Data editor: button that builds the running balance table (a table of rows, not an accounting balance sheet)</extracomment>
        <translation>Create Balance Sheet</translation>
    </message>
    <message id="ed_cat_title">
        <source>Smart Categorization</source>
        <extracomment>Data editor: card title for the categorisation tool</extracomment>
        <translation>Smart Categorization</translation>
    </message>
    <message id="ed_cat_desc">
        <source>Auto-tag transactions using rules and keywords.</source>
        <extracomment>Data editor: card text for the categorisation tool</extracomment>
        <translation>Auto-tag transactions using rules and keywords.</translation>
    </message>
    <message id="ed_cat_start">
        <source>Start Categorizing</source>
        <extracomment>Data editor: button that opens the smart categorizer</extracomment>
        <translation>Start Categorizing</translation>
    </message>
    <message id="ed_recreate">
        <source>Recreate</source>
        <extracomment>Data editor: button that builds a table again from scratch</extracomment>
        <translation>Recreate</translation>
    </message>
    <message id="ed_batch_mode">
        <source>Batch Mode</source>
        <extracomment>Data editor: toggle that shows the rows of all loaded documents together</extracomment>
        <translation>Batch Mode</translation>
    </message>
    <message id="ed_batch_dl">
        <source>Download All (.xlsx)</source>
        <extracomment>Data editor: button that saves all documents into one .xlsx workbook</extracomment>
        <translation>Download All (.xlsx)</translation>
    </message>
    <message id="ed_tab_1">
        <source>1. Extract Data</source>
        <extracomment>Data editor: first tab</extracomment>
        <translation>1. Extract Data</translation>
    </message>
    <message id="ed_tab_2">
        <source>2. Balance</source>
        <extracomment>Data editor: second tab</extracomment>
        <translation>2. Balance</translation>
    </message>
    <message id="ed_tab_3">
        <source>3. Categorization</source>
        <extracomment>Data editor: third tab</extracomment>
        <translation>3. Categorization</translation>
    </message>
    <message id="ed_lbl_raw">
        <source>Raw Extraction Data</source>
        <extracomment>Data editor: heading above the table on the first tab</extracomment>
        <translation>Raw Extraction Data</translation>
    </message>
    <message id="ed_lbl_bal">
        <source>Running Balance Sheet</source>
        <extracomment>Data editor: heading above the table on the second tab</extracomment>
        <translation>Running Balance Sheet</translation>
    </message>
    <message id="ed_lbl_cat">
        <source>Categorized Transactions</source>
        <extracomment>Data editor: heading above the table on the third tab</extracomment>
        <translation>Categorized Transactions</translation>
    </message>
    <message id="sm_title">
        <source>Save Template</source>
        <extracomment>Save-template dialog title</extracomment>
        <translation>Save Template</translation>
    </message>
    <message id="sm_desc">
        <source>Save zones for later use</source>
        <extracomment>Save-template dialog description</extracomment>
        <translation>Save zones for later use</translation>
    </message>
    <message id="sm_label">
        <source>Template Name</source>
        <extracomment>Save-template dialog: label of the name field</extracomment>
        <translation>Template Name</translation>
    </message>
    <message id="sm_cancel">
        <source>Cancel</source>
        <extracomment>Save-template dialog: cancel button</extracomment>
        <translation>Cancel</translation>
    </message>
    <message id="sm_save">
        <source>Save File</source>
        <extracomment>Save-template dialog: button that writes the template file</extracomment>
        <translation>Save File</translation>
    </message>
    <message id="bm_title">
        <source>Auto-Balance</source>
        <extracomment>Running balance dialog title</extracomment>
        <translation>Auto-Balance</translation>
    </message>
    <message id="bm_lbl_credit">
        <source>Deposit / Credit Column</source>
        <extracomment>Running balance dialog: label of the column choice for money coming in</extracomment>
        <translation>Deposit / Credit Column</translation>
    </message>
    <message id="bm_lbl_debit">
        <source>Withdrawal / Debit Column</source>
        <extracomment>Running balance dialog: label of the column choice for money going out</extracomment>
        <translation>Withdrawal / Debit Column</translation>
    </message>
    <message id="bm_lbl_insert">
        <source>Insert After Column...</source>
        <extracomment>Running balance dialog: label of the column choice after which the balance column is inserted</extracomment>
        <translation>Insert After Column...</translation>
    </message>
    <message id="bm_lbl_init">
        <source>Initial Balance</source>
        <extracomment>Running balance dialog: label of the opening balance field</extracomment>
        <translation>Initial Balance</translation>
    </message>
    <message id="bm_cancel">
        <source>Cancel</source>
        <extracomment>Running balance dialog: cancel button</extracomment>
        <translation>Cancel</translation>
    </message>
    <message id="bm_calc">
        <source>Calculate</source>
        <extracomment>Running balance dialog: button that computes the balance column</extracomment>
        <translation>Calculate</translation>
    </message>
    <message id="sum_title">
        <source>Financial Summary</source>
        <extracomment>Financial summary panel title</extracomment>
        <translation>Financial Summary</translation>
    </message>
    <message id="sum_desc">
        <source>Net balance per category</source>
        <extracomment>Financial summary panel subtitle</extracomment>
        <translation>Net balance per category</translation>
    </message>
    <message id="sum_net_total">
        <source>Net Result</source>
        <extracomment>Financial summary footer: label of the overall net result (credits minus debits)</extracomment>
        <translation>Net Result</translation>
    </message>
    <message id="btn_copy">
        <source>Copy</source>
        <extracomment>Financial summary: button that copies the summary to the clipboard</extracomment>
        <translation>Copy</translation>
    </message>
    <message id="sc_title">
        <source>Smart Categorizer</source>
        <extracomment>Smart categorizer window title</extracomment>
        <translation>Smart Categorizer</translation>
    </message>
    <message id="sc_subtitle">
        <source>Automated Rules Engine</source>
        <extracomment>Smart categorizer subtitle</extracomment>
        <translation>Automated Rules Engine</translation>
    </message>
    <message id="sc_map_title">
        <source>Map your Columns</source>
        <extracomment>Smart categorizer: heading of the column-mapping step</extracomment>
        <translation>Map your Columns</translation>
    </message>
    <message id="sc_map_desc">
        <source>Tell us which columns contain the description and amounts to start the auto-categorization.</source>
        <extracomment>Smart categorizer: text of the column-mapping step</extracomment>
        <translation>Tell us which columns contain the description and amounts to start the auto-categorization.</translation>
    </message>
    <message id="sc_lbl_concept">
        <source>Concepts / Description</source>
        <extracomment>Smart categorizer: label of the column choice holding the transaction text</extracomment>
        <translation>Concepts / Description</translation>
    </message>
    <message id="sc_lbl_insert">
        <source>Insert Category After</source>
        <extracomment>Smart categorizer: label of the column choice after which the category column is inserted</extracomment>
        <translation>Insert Category After</translation>
    </message>
    <message id="sc_lbl_debit">
        <source>Debit Column (Optional)</source>
        <extracomment>Smart categorizer: label of the optional column choice for money going out</extracomment>
        <translation>Debit Column (Optional)</translation>
    </message>
    <message id="sc_lbl_credit">
        <source>Credit Column (Optional)</source>
        <extracomment>Smart categorizer: label of the optional column choice for money coming in</extracomment>
        <translation>Credit Column (Optional)</translation>
    </message>
    <message id="sc_btn_start">
        <source>Start Analysis</source>
        <extracomment>Smart categorizer: button that leaves the mapping step</extracomment>
        <translation>Start Analysis</translation>
    </message>
    <message id="sc_create_rule">
        <source>Create Rule</source>
        <extracomment>Smart categorizer: heading / button for adding a keyword rule</extracomment>
        <translation>Create Rule</translation>
    </message>
    <message id="sc_active_rules">
        <source>Active Rules</source>
        <extracomment>Smart categorizer: heading of the rule list</extracomment>
        <translation>Active Rules</translation>
    </message>
    <message id="sc_preview_title">
        <source>Preview</source>
        <extracomment>Smart categorizer: heading of the result preview</extracomment>
        <translation>Preview</translation>
    </message>
    <message id="sc_btn_apply">
        <source>Apply to Sheet</source>
        <extracomment>Smart categorizer: button that writes the categories into the table</extracomment>
        <translation>Apply to Sheet</translation>
    </message>
    <message id="sc_ph_keyword">
        <source>If contains text...</source>
        <extracomment>Smart categorizer: placeholder of the rule keyword field</extracomment>
        <translation>If contains text...</translation>
    </message>
    <message id="sc_ph_category">
        <source>Assign Category...</source>
        <extracomment>Smart categorizer: placeholder of the rule category field</extracomment>
        <translation>Assign Category...</translation>
    </message>
    <message id="sc_ph_selected">
        <source>(Using selected items)</source>
        <extracomment>Smart categorizer: shown in the keyword field when rows are selected instead of typing a keyword</extracomment>
        <translation>(Using selected items)</translation>
    </message>
    <message id="ks_title">
        <source>Keyboard Shortcuts</source>
        <extracomment>Keyboard shortcuts dialog title</extracomment>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message id="ks_desc">
        <source>Supercharge your workflow.</source>
        <extracomment>Keyboard shortcuts dialog subtitle</extracomment>
        <translation>Supercharge your workflow.</translation>
    </message>
    <message id="ks_sec_canvas">
        <source>Canvas &amp; Zones</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>Canvas &amp; Zones</translation>
    </message>
    <message id="ks_multi">
        <source>Multi-Select</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Multi-Select</translation>
    </message>
    <message id="ks_pan">
        <source>Pan / Move</source>
        <extracomment>Keyboard shortcuts dialog: action name (moving the page view)</extracomment>
        <translation>Pan / Move</translation>
    </message>
    <message id="ks_zoom">
        <source>Zoom In/Out</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Zoom In/Out</translation>
    </message>
    <message id="ks_all">
        <source>Select All</source>
        <extracomment>Keyboard shortcuts dialog: action name (all zones)</extracomment>
        <translation>Select All</translation>
    </message>
    <message id="ks_sec_edit">
        <source>Editing</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>Editing</translation>
    </message>
    <message id="ks_del">
        <source>Delete Zone</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Delete Zone</translation>
    </message>
    <message id="ks_copy">
        <source>Copy Zone</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Copy Zone</translation>
    </message>
    <message id="ks_paste">
        <source>Paste Zone</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Paste Zone</translation>
    </message>
    <message id="ks_undo">
        <source>Undo</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Undo</translation>
    </message>
    <message id="ks_redo">
        <source>Redo</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Redo</translation>
    </message>
    <message id="key_click">
        <source>Click</source>
        <extracomment>Keyboard shortcuts dialog: mouse action shown in a key cap, e.g. &quot;Ctrl + Click&quot;</extracomment>
        <translation>Click</translation>
    </message>
    <message id="key_space">
        <source>Space</source>
        <extracomment>Keyboard shortcuts dialog: name of the space bar as printed on keyboards, e.g. &quot;Space + Drag&quot;</extracomment>
        <translation>Space</translation>
    </message>
    <message id="key_drag">
        <source>Drag</source>
        <extracomment>Keyboard shortcuts dialog: mouse action shown in a key cap, e.g. &quot;Space + Drag&quot;</extracomment>
        <translation>Drag</translation>
    </message>
    <message id="key_scroll">
        <source>Scroll</source>
        <extracomment>Keyboard shortcuts dialog: mouse-wheel action shown in a key cap, e.g. &quot;Ctrl + Scroll&quot;</extracomment>
        <translation>Scroll</translation>
    </message>
    <message id="key_del">
        <source>Del</source>
        <extracomment>Keyboard shortcuts dialog: name of the Delete key as printed on keyboards</extracomment>
        <translation>Del</translation>
    </message>
    <message id="be_alert_no_data">
        <source>No extracted data found.
Please extract data from at least one PDF first.</source>
        <extracomment>Batch viewer: message box when no document has extracted rows (two lines)</extracomment>
        <translation>No extracted data found.
Please extract data from at least one PDF first.</translation>
    </message>
    <message id="be_title">
        <source>Batch Data Viewer</source>
        <extracomment>Batch viewer window title</extracomment>
        <translation>Batch Data Viewer</translation>
    </message>
    <message id="be_tab_all">
        <source>ALL DOCUMENTS</source>
        <extracomment>Batch viewer: tab combining every document (capitals in the original)</extracomment>
        <translation>ALL DOCUMENTS</translation>
    </message>
    <message id="be_btn_download">
        <source>Download All (.xlsx)</source>
        <extracomment>Batch viewer: button that saves all documents into one .xlsx workbook</extracomment>
        <translation>Download All (.xlsx)</translation>
    </message>
    <message id="be_mode">
        <source>Batch Mode</source>
        <extracomment>Batch viewer: label showing that rows of all loaded documents are shown together</extracomment>
        <translation>Batch Mode</translation>
    </message>
    <message id="be_copy_tooltip">
        <source>Copy with Styles (Excel Ready)</source>
        <extracomment>Batch viewer: tooltip of the copy button (copies the table with formatting for spreadsheets)</extracomment>
        <translation>Copy with Styles (Excel Ready)</translation>
    </message>
    <message id="tut_wel_title">
        <source>Welcome to Tallyfold!</source>
        <extracomment>Welcome dialog title</extracomment>
        <translation>Welcome to Tallyfold!</translation>
    </message>
    <message id="tut_wel_desc">
        <source>Want to see a quick guide on how to extract bank data like a Pro?</source>
        <extracomment>Welcome dialog text offering the guided tour</extracomment>
        <translation>Want to see a quick guide on how to extract bank data like a Pro?</translation>
    </message>
    <message id="tut_skip">
        <source>No, Skip</source>
        <extracomment>Welcome dialog: button declining the tour</extracomment>
        <translation>No, Skip</translation>
    </message>
    <message id="tut_start">
        <source>Let's Go! 🚀</source>
        <extracomment>Welcome dialog: button starting the tour</extracomment>
        <translation>Let's Go! 🚀</translation>
    </message>
    <message id="tut_step1_title">
        <source>1. Upload PDF</source>
        <extracomment>Tour step 1 title (points at the Upload PDF button)</extracomment>
        <translation>1. Upload PDF</translation>
    </message>
    <message id="tut_step1_desc">
        <source>Start here! Upload your Bank Statement PDF. Processed locally.</source>
        <extracomment>Tour step 1 text</extracomment>
        <translation>Start here! Upload your Bank Statement PDF. Processed locally.</translation>
    </message>
    <message id="tut_step2_title">
        <source>2. Select Tool</source>
        <extracomment>Tour step 2 title (points at the Box Tool that draws zones)</extracomment>
        <translation>2. Select Tool</translation>
    </message>
    <message id="tut_step2_desc">
        <source>Use the Box Tool to draw rectangles around columns.</source>
        <extracomment>Tour step 2 text</extracomment>
        <translation>Use the Box Tool to draw rectangles around columns.</translation>
    </message>
    <message id="tut_step3_title">
        <source>3. Draw Zones</source>
        <extracomment>Tour step 3 title (points at the page canvas)</extracomment>
        <translation>3. Draw Zones</translation>
    </message>
    <message id="tut_step3_desc">
        <source>Draw boxes on the document. Use 'Auto-Snap' for magnetic precision.</source>
        <extracomment>Tour step 3 text; 'Auto-Snap' is the header toolbar toggle</extracomment>
        <translation>Draw boxes on the document. Use 'Auto-Snap' for magnetic precision.</translation>
    </message>
    <message id="tut_step4_title">
        <source>4. Extract Data</source>
        <extracomment>Tour step 4 title (points at the Extract Data button)</extracomment>
        <translation>4. Extract Data</translation>
    </message>
    <message id="tut_step4_desc">
        <source>Click here to run the engine and convert boxes to data.</source>
        <extracomment>Tour step 4 text</extracomment>
        <translation>Click here to run the engine and convert boxes to data.</translation>
    </message>
    <message id="tut_step5_title">
        <source>5. Export Results</source>
        <extracomment>Tour step 5 title (points at the preview panel)</extracomment>
        <translation>5. Export Results</translation>
    </message>
    <message id="tut_step5_desc">
        <source>Review data here. Copy columns or download the full CSV.</source>
        <extracomment>Tour step 5 text</extracomment>
        <translation>Review data here. Copy columns or download the full CSV.</translation>
    </message>
    <message id="tut_next">
        <source>Next →</source>
        <extracomment>Tour: button to the next step</extracomment>
        <translation>Next →</translation>
    </message>
    <message id="tut_end">
        <source>End Tour</source>
        <extracomment>Tour: button on the last step that closes the tour</extracomment>
        <translation>End Tour</translation>
    </message>
    <message id="warn_large_title">
        <source>Large Document Detected</source>
        <extracomment>Notice title when a PDF with many pages is opened</extracomment>
        <translation>Large Document Detected</translation>
    </message>
    <message id="warn_large_desc">
        <source>This PDF has more than 70 pages. Processing everything at once might affect performance. We recommend extracting data in batches for a smoother experience.</source>
        <extracomment>Notice text when a PDF with many pages is opened</extracomment>
        <translation>This PDF has more than 70 pages. Processing everything at once might affect performance. We recommend extracting data in batches for a smoother experience.</translation>
    </message>
    <message id="btn_understood">
        <source>I Understand</source>
        <extracomment>Notice: button that closes the large-document notice</extracomment>
        <translation>I Understand</translation>
    </message>
    <message id="dz_only_pdf">
        <source>Only PDF files are supported.</source>
        <extracomment>Message when a dropped or chosen file is not a PDF</extracomment>
        <translation>Only PDF files are supported.</translation>
    </message>
    <message id="perf_max_hit">
        <source>PDF limit reached ({n}). Increase it in Settings → Performance.</source>
        <extracomment>Message when opening another PDF would exceed the limit; {n} is the limit; Settings and Performance name the settings dialog and its section</extracomment>
        <translation>PDF limit reached ({n}). Increase it in Settings → Performance.</translation>
    </message>
    <message id="cv_page_of">
        <source>Page {n} of {count}</source>
        <extracomment>Page toolbar, read by screen readers: the page shown; {n} is the page number, {count} the page count</extracomment>
        <translation>Page {n} of {count}</translation>
    </message>
    <message id="cv_zoom_of">
        <source>Zoom {n} %</source>
        <extracomment>Page toolbar, read by screen readers: the zoom level; {n} is the percentage</extracomment>
        <translation>Zoom {n} %</translation>
    </message>
    <message id="ls_zone_name_of">
        <source>Name of zone {name}</source>
        <extracomment>Zones panel, read by screen readers: the name field of one zone; {name} is the zone's name</extracomment>
        <translation>Name of zone {name}</translation>
    </message>
    <message id="ls_hard_crop">
        <source>Hard Crop</source>
        <extracomment>Zone list: accessible name of the toggle that makes a zone keep only the part of words inside it</extracomment>
        <translation>Hard Crop</translation>
    </message>
    <message id="ls_hard_crop_tip">
        <source>Hard Crop (scissors)</source>
        <extracomment>Zone list: tooltip of the scissors toggle that makes a zone keep only the part of words inside it</extracomment>
        <translation>Hard Crop (scissors)</translation>
    </message>
    <message id="ls_remove_zone">
        <source>Remove zone</source>
        <extracomment>Zone list: the cross button that removes a zone</extracomment>
        <translation>Remove zone</translation>
    </message>
    <message id="head_docs_tip">
        <source>Manage Documents</source>
        <extracomment>Header: tooltip and accessible name of the product name, which opens the documents drawer</extracomment>
        <translation>Manage Documents</translation>
    </message>
    <message id="head_settings">
        <source>Settings</source>
        <extracomment>Header: tooltip of the settings button; accessible name of the settings drawer</extracomment>
        <translation>Settings</translation>
    </message>
    <message id="tool_snap_tip">
        <source>Fit new zones to the words they cover</source>
        <extracomment>Header: tooltip of the Auto Snap switch</extracomment>
        <translation>Fit new zones to the words they cover</translation>
    </message>
    <message id="tool_bounds_tip">
        <source>Outline every run of text on the page</source>
        <extracomment>Header: tooltip of the Show Text Bounds switch</extracomment>
        <translation>Outline every run of text on the page</translation>
    </message>
    <message id="tool_bounds_short">
        <source>Bounds</source>
        <extracomment>Header: short label of the Show Text Bounds switch in a narrow window (one short word)</extracomment>
        <translation>Bounds</translation>
    </message>
    <message id="mode_all_tip">
        <source>Extract every page</source>
        <extracomment>Header: tooltip of the All Pages mode</extracomment>
        <translation>Extract every page</translation>
    </message>
    <message id="mode_curr_tip">
        <source>Extract the page shown</source>
        <extracomment>Header: tooltip of the Current mode</extracomment>
        <translation>Extract the page shown</translation>
    </message>
    <message id="btn_processing">
        <source>Processing...</source>
        <extracomment>Header: Extract Data button while the extraction runs</extracomment>
        <translation>Processing...</translation>
    </message>
    <message id="cv_toolbar">
        <source>Page toolbar</source>
        <extracomment>Page toolbar: accessible name of the toolbar</extracomment>
        <translation>Page toolbar</translation>
    </message>
    <message id="cv_zoom_out">
        <source>Zoom out</source>
        <extracomment>Page toolbar: tooltip of the zoom-out button</extracomment>
        <translation>Zoom out</translation>
    </message>
    <message id="cv_zoom_in">
        <source>Zoom in</source>
        <extracomment>Page toolbar: tooltip of the zoom-in button</extracomment>
        <translation>Zoom in</translation>
    </message>
    <message id="cv_tool_select">
        <source>Select</source>
        <extracomment>Page toolbar: tooltip of the select tool</extracomment>
        <translation>Select</translation>
    </message>
    <message id="cv_tool_box">
        <source>Box Tool</source>
        <extracomment>Page toolbar: tooltip of the draw tool; the same name as in the hints (cv_empty_desc, tut_step2_desc)</extracomment>
        <translation>Box Tool</translation>
    </message>
    <message id="cv_tool_hand">
        <source>Hand</source>
        <extracomment>Page toolbar: tooltip of the hand tool, which moves the page</extracomment>
        <translation>Hand</translation>
    </message>
    <message id="cv_prev_page">
        <source>Previous page</source>
        <extracomment>Page toolbar: tooltip of the previous-page button</extracomment>
        <translation>Previous page</translation>
    </message>
    <message id="cv_next_page">
        <source>Next page</source>
        <extracomment>Page toolbar: tooltip of the next-page button</extracomment>
        <translation>Next page</translation>
    </message>
    <message id="cv_go_to_page">
        <source>Go to page</source>
        <extracomment>Page toolbar: tooltip of the button that opens the go-to-page field</extracomment>
        <translation>Go to page</translation>
    </message>
    <message id="cv_page_number">
        <source>Go to page number</source>
        <extracomment>Page toolbar: accessible name of the go-to-page field</extracomment>
        <translation>Go to page number</translation>
    </message>
    <message id="cv_page_area">
        <source>Page area</source>
        <extracomment>Page canvas: accessible name of the scrollable page</extracomment>
        <translation>Page area</translation>
    </message>
    <message id="cv_zone_overlay">
        <source>Zone overlay</source>
        <extracomment>Page canvas: accessible name of the layer that shows the zones</extracomment>
        <translation>Zone overlay</translation>
    </message>
    <message id="cv_resize_panel">
        <source>Resize panel</source>
        <extracomment>Window: accessible name of the handle between two panels</extracomment>
        <translation>Resize panel</translation>
    </message>
    <message id="ls_save_tip">
        <source>Save these zones as a template</source>
        <extracomment>Zones panel: tooltip of the Save button</extracomment>
        <translation>Save these zones as a template</translation>
    </message>
    <message id="ls_load_template">
        <source>Load Template</source>
        <extracomment>Zones panel: accessible name of the Load button</extracomment>
        <translation>Load Template</translation>
    </message>
    <message id="ls_load_tip">
        <source>Load a template file</source>
        <extracomment>Zones panel: tooltip of the Load button</extracomment>
        <translation>Load a template file</translation>
    </message>
    <message id="ls_cleanup">
        <source>Advanced Cleanup</source>
        <extracomment>Zones panel: the advanced clean-up button's tooltip and its dialog's title</extracomment>
        <translation>Advanced Cleanup</translation>
    </message>
    <message id="ls_zone_of">
        <source>Zone {name}</source>
        <extracomment>Zones panel: accessible name of a zone's row; {name} is the zone's name</extracomment>
        <translation>Zone {name}</translation>
    </message>
    <message id="tm_from_page">
        <source>From page</source>
        <extracomment>Page-range fields: accessible name of the first page field</extracomment>
        <translation>From page</translation>
    </message>
    <message id="tm_to_page">
        <source>To page</source>
        <extracomment>Page-range fields: accessible name of the last page field</extracomment>
        <translation>To page</translation>
    </message>
    <message id="sm_placeholder">
        <source>my-bank-statement.json</source>
        <extracomment>Save Template dialog: example file name shown in the empty name field</extracomment>
        <translation>my-bank-statement.json</translation>
    </message>
    <message id="set_example_tip">
        <source>Show an example</source>
        <extracomment>Settings, extraction: tooltip of the help button beside Row Tolerance</extracomment>
        <translation>Show an example</translation>
    </message>
    <message id="set_row_example">
        <source>Row tolerance example</source>
        <extracomment>Settings, extraction: accessible name of the Row Tolerance example</extracomment>
        <translation>Row tolerance example</translation>
    </message>
    <message id="set_example">
        <source>Example</source>
        <extracomment>Settings, extraction: title of the Row Tolerance example</extracomment>
        <translation>Example</translation>
    </message>
    <message id="set_close_example">
        <source>Close example</source>
        <extracomment>Settings, extraction: close button of the Row Tolerance example</extracomment>
        <translation>Close example</translation>
    </message>
    <message id="set_example_caption">
        <source>A wider tolerance joins pieces of one line into one row.</source>
        <extracomment>Settings, extraction: caption under the Row Tolerance example</extracomment>
        <translation>A wider tolerance joins pieces of one line into one row.</translation>
    </message>
    <message id="set_example_page">
        <source>ON THE PAGE</source>
        <extracomment>Settings, extraction: caption over the page side of the Row Tolerance example</extracomment>
        <translation>ON THE PAGE</translation>
    </message>
    <message id="set_example_result">
        <source>ROWS</source>
        <extracomment>Settings, extraction: caption over the result side of the Row Tolerance example</extracomment>
        <translation>ROWS</translation>
    </message>
    <message id="set_example_tolerance">
        <source>tolerance {n}</source>
        <extracomment>Settings, extraction: the tolerance shown in the example; {n} is the value</extracomment>
        <translation>tolerance {n}</translation>
    </message>
    <message id="set_example_one_row">
        <source>1 row</source>
        <extracomment>Settings, extraction: the example's result, one row</extracomment>
        <translation>1 row</translation>
    </message>
    <message id="set_example_rows">
        <source>{n} rows</source>
        <extracomment>Settings, extraction: the example's result, {n} rows (2 or more)</extracomment>
        <translation>{n} rows</translation>
    </message>
    <message id="set_custom_color">
        <source>Custom:</source>
        <extracomment>Settings, page breaks: caption before the colour picker</extracomment>
        <translation>Custom:</translation>
    </message>
    <message id="set_pick_color">
        <source>Pick a colour</source>
        <extracomment>Settings, page breaks: tooltip of the colour picker</extracomment>
        <translation>Pick a colour</translation>
    </message>
    <message id="set_custom_color_of">
        <source>Custom color {n}</source>
        <extracomment>Settings, page breaks: accessible name of the colour picker; {n} is the colour code</extracomment>
        <translation>Custom color {n}</translation>
    </message>
    <message id="set_break_color">
        <source>Page Break Color</source>
        <extracomment>Settings, page breaks: title of the colour dialog</extracomment>
        <translation>Page Break Color</translation>
    </message>
    <message id="pb_bg_col">
        <source>Background Color</source>
        <extracomment>Settings, page breaks: caption of the colours of the coloured row</extracomment>
        <translation>Background Color</translation>
    </message>
    <message id="pb_light_grey">
        <source>Light Grey</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>Light Grey</translation>
    </message>
    <message id="pb_medium_grey">
        <source>Medium Grey</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>Medium Grey</translation>
    </message>
    <message id="pb_dark_grey">
        <source>Dark Grey</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>Dark Grey</translation>
    </message>
    <message id="pb_blue">
        <source>Blue</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>Blue</translation>
    </message>
    <message id="pb_green">
        <source>Green</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>Green</translation>
    </message>
    <message id="pb_red">
        <source>Red</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>Red</translation>
    </message>
    <message id="set_preset_color">
        <source>Preset color</source>
        <extracomment>Settings, page breaks: accessible name of a preset colour swatch</extracomment>
        <translation>Preset color</translation>
    </message>
    <message id="set_selected">
        <source>Selected</source>
        <extracomment>Settings: accessible description of the chosen swatch or language</extracomment>
        <translation>Selected</translation>
    </message>
    <message id="set_fewer_docs">
        <source>Fewer PDFs</source>
        <extracomment>Settings, performance: accessible name of the minus button of Max PDFs per Session</extracomment>
        <translation>Fewer PDFs</translation>
    </message>
    <message id="set_more_docs">
        <source>More PDFs</source>
        <extracomment>Settings, performance: accessible name of the plus button of Max PDFs per Session</extracomment>
        <translation>More PDFs</translation>
    </message>
    <message id="set_back">
        <source>Back</source>
        <extracomment>Settings: the back button of a settings view</extracomment>
        <translation>Back</translation>
    </message>
    <message id="set_close">
        <source>Close settings</source>
        <extracomment>Settings: the drawer's close button</extracomment>
        <translation>Close settings</translation>
    </message>
    <message id="rs_edit_desc">
        <source>Open the extracted rows in the data editor</source>
        <extracomment>Preview: accessible description of the Edit button</extracomment>
        <translation>Open the extracted rows in the data editor</translation>
    </message>
    <message id="rs_csv_desc">
        <source>Save the extracted rows as a CSV file</source>
        <extracomment>Preview: accessible description of the CSV button</extracomment>
        <translation>Save the extracted rows as a CSV file</translation>
    </message>
    <message id="rs_rows">
        <source>Extracted rows</source>
        <extracomment>Preview: accessible name of the table of rows</extracomment>
        <translation>Extracted rows</translation>
    </message>
    <message id="rs_columns">
        <source>Columns</source>
        <extracomment>Preview: accessible name of the table's column headers</extracomment>
        <translation>Columns</translation>
    </message>
    <message id="rs_copy_column">
        <source>Copy Column</source>
        <extracomment>Preview: tooltip of a column header, which copies the column</extracomment>
        <translation>Copy Column</translation>
    </message>
    <message id="ed_export">
        <source>Export / Open</source>
        <extracomment>Data editor: the export menu button</extracomment>
        <translation>Export / Open</translation>
    </message>
    <message id="ed_export_tip">
        <source>Export / Open In...</source>
        <extracomment>Data editor: tooltip of the export menu button</extracomment>
        <translation>Export / Open In...</translation>
    </message>
    <message id="ed_delete_isolated">
        <source>Delete Isolated Rows</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>Delete Isolated Rows</translation>
    </message>
    <message id="ed_swap">
        <source>Swap . and ,</source>
        <extracomment>Data editor toolbar: tooltip of the button that swaps decimal points and commas</extracomment>
        <translation>Swap . and ,</translation>
    </message>
    <message id="ed_add_column">
        <source>Add New Column</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>Add New Column</translation>
    </message>
    <message id="ed_download_csv">
        <source>Download CSV</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>Download CSV</translation>
    </message>
    <message id="ed_copy_all">
        <source>Copy All</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>Copy All</translation>
    </message>
    <message id="ed_summary">
        <source>View Summary Report</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>View Summary Report</translation>
    </message>
    <message id="ed_copy_selected">
        <source>Copy Selected</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>Copy Selected</translation>
    </message>
    <message id="ed_search">
        <source>Search</source>
        <extracomment>Data editor: accessible name of the search field</extracomment>
        <translation>Search</translation>
    </message>
    <message id="ed_replace_ph">
        <source>Replace...</source>
        <extracomment>Data editor: placeholder of the replace field</extracomment>
        <translation>Replace...</translation>
    </message>
    <message id="ed_replace">
        <source>Replace</source>
        <extracomment>Data editor: accessible name of the replace field</extracomment>
        <translation>Replace</translation>
    </message>
    <message id="ed_sheet">
        <source>Spreadsheet</source>
        <extracomment>Data editor: accessible name of the grid</extracomment>
        <translation>Spreadsheet</translation>
    </message>
    <message id="bm_none">
        <source>(None)</source>
        <extracomment>Balance dialog: the empty choice of a column list</extracomment>
        <translation>(None)</translation>
    </message>
    <message id="ocr_notice_name">
        <source>Scanned page</source>
        <extracomment>Accessible name of the band above a page that has no text layer (a scanned page)</extracomment>
        <translation>Scanned page</translation>
    </message>
    <message id="ocr_no_text">
        <source>This page has no text layer; it looks like a scanned image.</source>
        <extracomment>Band above a page without a text layer</extracomment>
        <translation>This page has no text layer; it looks like a scanned image.</translation>
    </message>
    <message id="ocr_off">
        <source>Text recognition (OCR) is turned off in Settings.</source>
        <extracomment>Added after ocr_no_text when text recognition is turned off in the settings</extracomment>
        <translation>Text recognition (OCR) is turned off in Settings.</translation>
    </message>
    <message id="ocr_read_page">
        <source>Read this page with OCR</source>
        <extracomment>Button: read the shown scanned page with optical character recognition</extracomment>
        <translation>Read this page with OCR</translation>
    </message>
    <message id="ocr_reading">
        <source>Reading this page with OCR… %1%</source>
        <extracomment>Progress while the page is read; %1 is a whole number of percent, keep %1% as is</extracomment>
        <translation>Reading this page with OCR… %1%</translation>
    </message>
    <message id="ocr_failed">
        <source>This page could not be read: %1</source>
        <extracomment>The page could not be read; %1 is the reason (in English)</extracomment>
        <translation>This page could not be read: %1</translation>
    </message>
    <message id="ocr_try_again">
        <source>Try Again</source>
        <extracomment>Button after a failed read</extracomment>
        <translation>Try Again</translation>
    </message>
    <message id="ocr_empty">
        <source>No words were found in this page's image.</source>
        <extracomment>The page image was read but no words were found</extracomment>
        <translation>No words were found in this page's image.</translation>
    </message>
    <message id="ocr_progress">
        <source>Recognition progress</source>
        <extracomment>Accessible name of the progress bar of the page read</extracomment>
        <translation>Recognition progress</translation>
    </message>
    <message id="ocr_cancel">
        <source>Cancel</source>
        <extracomment>Button: stop reading the page</extracomment>
        <translation>Cancel</translation>
    </message>
    <message id="set_ocr">
        <source>Text Recognition (OCR)</source>
        <extracomment>Settings title of the text recognition choice</extracomment>
        <translation>Text Recognition (OCR)</translation>
    </message>
    <message id="set_ocr_desc">
        <source>Reads scanned pages that have no text layer.</source>
        <extracomment>Settings description under set_ocr</extracomment>
        <translation>Reads scanned pages that have no text layer.</translation>
    </message>
    <message id="set_ocr_lang">
        <source>Recognition Language</source>
        <extracomment>Accessible name of the drop-down choosing the language pages are read in</extracomment>
        <translation>Recognition Language</translation>
    </message>
    <message id="ocr_never">
        <source>Never</source>
        <extracomment>Choice: never read page images</extracomment>
        <translation>Never</translation>
    </message>
    <message id="ocr_ask">
        <source>Ask for each page</source>
        <extracomment>Choice: offer to read each scanned page</extracomment>
        <translation>Ask for each page</translation>
    </message>
    <message id="ocr_always">
        <source>Always</source>
        <extracomment>Choice: always read pages without text on their own</extracomment>
        <translation>Always</translation>
    </message>
    <message id="prev_low_conf">
        <source>Read from the page image with low confidence (%1%). Please check it.</source>
        <extracomment>Tooltip of a data cell read from a scan with low confidence; %1 is whole percent, keep %1% as is</extracomment>
        <translation>Read from the page image with low confidence (%1%). Please check it.</translation>
    </message>
    <message id="chk_action">
        <source>Check against statement balance</source>
        <extracomment>Button in the Balance tab of the data editor</extracomment>
        <translation>Check against statement balance</translation>
    </message>
    <message id="chk_title">
        <source>Check Against Statement Balance</source>
        <extracomment>Title of the dialog (title case in English)</extracomment>
        <translation>Check Against Statement Balance</translation>
    </message>
    <message id="chk_desc">
        <source>Every row must carry the balance on to the cent.</source>
        <extracomment>Line under the dialog title</extracomment>
        <translation>Every row must carry the balance on to the cent.</translation>
    </message>
    <message id="chk_lbl_balance">
        <source>Statement Balance Column</source>
        <extracomment>Label of the drop-down of the balance column the statement prints</extracomment>
        <translation>Statement Balance Column</translation>
    </message>
    <message id="chk_lbl_opening">
        <source>Opening Balance (optional)</source>
        <extracomment>Label of the opening balance field</extracomment>
        <translation>Opening Balance (optional)</translation>
    </message>
    <message id="chk_opening_hint">
        <source>From the first printed balance</source>
        <extracomment>Placeholder of the opening balance field: when empty, the check starts from the first balance printed</extracomment>
        <translation>From the first printed balance</translation>
    </message>
    <message id="chk_run">
        <source>Check</source>
        <extracomment>Button: run the check</extracomment>
        <translation>Check</translation>
    </message>
    <message id="chk_close">
        <source>Close</source>
        <extracomment>Button: close the dialog</extracomment>
        <translation>Close</translation>
    </message>
    <message id="chk_need_columns">
        <source>Choose the balance column and at least one of debit and credit.</source>
        <extracomment>Message when columns are missing</extracomment>
        <translation>Choose the balance column and at least one of debit and credit.</translation>
    </message>
    <message id="chk_bad_opening">
        <source>The opening balance is not an amount.</source>
        <extracomment>Message when the opening balance is not a number</extracomment>
        <translation>The opening balance is not an amount.</translation>
    </message>
    <message id="xlsx_cells_cut">
        <source>The file was saved, but some cells were longer than a spreadsheet cell holds and were cut to %1 characters: %2</source>
        <extracomment>Message after an Excel export in which long cells were cut; %1 is the cell limit, %2 names the cells</extracomment>
        <translation>The file was saved, but some cells were longer than a spreadsheet cell holds and were cut to %1 characters: %2</translation>
    </message>
    <message id="chk_opening_too_large">
        <source>The opening balance is beyond the amounts read to the exact cent (at most %1).</source>
        <extracomment>Message when the opening balance typed is too large to read exactly; %1 is the largest amount read</extracomment>
        <translation>The opening balance is beyond the amounts read to the exact cent (at most %1).</translation>
    </message>
    <message id="chk_no_balance">
        <source>No row prints a balance in the chosen column; nothing could be checked.</source>
        <extracomment>Verdict when no row has a balance</extracomment>
        <translation>No row prints a balance in the chosen column; nothing could be checked.</translation>
    </message>
    <message id="chk_running_too_large">
        <source>At row %1 the running balance passes the largest amount read to the exact cent (%2); nothing more could be checked.</source>
        <extracomment>Verdict when the balance carried down grows too large; %1 is the row, %2 the largest amount read</extracomment>
        <translation>At row %1 the running balance passes the largest amount read to the exact cent (%2); nothing more could be checked.</translation>
    </message>
    <message id="chk_amount_too_large">
        <source>Row %1 holds %2, beyond the amounts read to the exact cent (at most %3); nothing more could be checked.</source>
        <extracomment>Verdict when an amount is too large to read exactly; %1 is the row, %2 the cell's text, %3 the largest amount read</extracomment>
        <translation>Row %1 holds %2, beyond the amounts read to the exact cent (at most %3); nothing more could be checked.</translation>
    </message>
    <message id="chk_one_balance">
        <source>Only row %1 prints a balance in the chosen column; with nothing to compare it with, nothing was proved.</source>
        <extracomment>Verdict when just one row prints a balance; %1 is that row's number</extracomment>
        <translation>Only row %1 prints a balance in the chosen column; with nothing to compare it with, nothing was proved.</translation>
    </message>
    <message id="chk_breaks">
        <source>The balance breaks at row %1: expected %2, the statement prints %3. Rows reconciled before it: %4 of %5. Rows that break: %6.</source>
        <extracomment>Verdict: %1 row number, %2 expected amount, %3 amount printed, %4 and %5 counts of rows, %6 count of breaking rows. Keep every %N.</extracomment>
        <translation>The balance breaks at row %1: expected %2, the statement prints %3. Rows reconciled before it: %4 of %5. Rows that break: %6.</translation>
    </message>
    <message id="chk_holds">
        <source>The balance holds: every row reconciles with the statement (rows moving money: %1).</source>
        <extracomment>Verdict when everything adds up; %1 is a count of rows</extracomment>
        <translation>The balance holds: every row reconciles with the statement (rows moving money: %1).</translation>
    </message>
    <message id="chk_opening">
        <source>Opening balance: %1.</source>
        <extracomment>Added to the verdict; %1 is an amount</extracomment>
        <translation>Opening balance: %1.</translation>
    </message>
    <message id="chk_closing">
        <source>Closing balance: %1.</source>
        <extracomment>Added to the verdict; %1 is an amount</extracomment>
        <translation>Closing balance: %1.</translation>
    </message>
    <message id="ocr_pages_no_text">
        <source>These pages have no text layer and gave no rows: %1.</source>
        <extracomment>Message after an extraction; %1 is a list of page numbers</extracomment>
        <translation>These pages have no text layer and gave no rows: %1.</translation>
    </message>
    <message id="ocr_turn_on">
        <source>To read scanned pages, choose “Always” or “Ask for each page” under Text Recognition (OCR) in Settings.</source>
        <extracomment>Added to ocr_pages_no_text when text recognition is off; the quoted names are the choices and the setting's title</extracomment>
        <translation>To read scanned pages, choose “Always” or “Ask for each page” under Text Recognition (OCR) in Settings.</translation>
    </message>
    <message id="ocr_read_hint">
        <source>Use “Read this page with OCR” above such a page, or choose “Always” under Text Recognition (OCR) in Settings.</source>
        <extracomment>Added to ocr_pages_no_text when the user is asked per page; quoted names are the button and a choice</extracomment>
        <translation>Use “Read this page with OCR” above such a page, or choose “Always” under Text Recognition (OCR) in Settings.</translation>
    </message>
    <message id="ed_unsaved_question">
        <source>Save the changes you made in the editor before closing it?</source>
        <extracomment>Data editor: question when it is closed with unsaved edits</extracomment>
        <translation>Save the changes you made in the editor before closing it?</translation>
    </message>
    <message id="ed_unsaved_save">
        <source>Save changes</source>
        <extracomment>Data editor: button of the unsaved-edits question that saves and closes</extracomment>
        <translation>Save changes</translation>
    </message>
    <message id="ed_unsaved_discard">
        <source>Discard</source>
        <extracomment>Data editor: button of the unsaved-edits question that closes without saving</extracomment>
        <translation>Discard</translation>
    </message>
    <message id="ed_unsaved_keep">
        <source>Keep editing</source>
        <extracomment>Data editor: button of the unsaved-edits question that goes back to the editor</extracomment>
        <translation>Keep editing</translation>
    </message>
    <message id="field_clear">
        <source>Clear</source>
        <extracomment>Name of the small button inside a search field that empties it</extracomment>
        <translation>Clear</translation>
    </message>
    <message id="doc_remove_named">
        <source>Remove {name}</source>
        <extracomment>My Documents: the bin button of an entry; {name} is the document's name</extracomment>
        <translation>Remove {name}</translation>
    </message>
    <message id="gr_menu">
        <source>Cell actions</source>
        <extracomment>Spreadsheet grid: accessible name of the context menu of cells and rows</extracomment>
        <translation>Cell actions</translation>
    </message>
    <message id="gr_copy">
        <source>Copy</source>
        <extracomment>Spreadsheet grid context menu: copy the selected cells</extracomment>
        <translation>Copy</translation>
    </message>
    <message id="gr_clear">
        <source>Clear Cells</source>
        <extracomment>Spreadsheet grid context menu: empty the selected cells</extracomment>
        <translation>Clear Cells</translation>
    </message>
    <message id="gr_insert_above">
        <source>Insert Row Above</source>
        <extracomment>Spreadsheet grid context menu: insert an empty row above</extracomment>
        <translation>Insert Row Above</translation>
    </message>
    <message id="gr_insert_below">
        <source>Insert Row Below</source>
        <extracomment>Spreadsheet grid context menu: insert an empty row below</extracomment>
        <translation>Insert Row Below</translation>
    </message>
    <message id="gr_delete_rows">
        <source>Delete Rows</source>
        <extracomment>Spreadsheet grid context menu: delete the rows of the selected cells</extracomment>
        <translation>Delete Rows</translation>
    </message>
    <message id="gr_merge_above">
        <source>Merge into Row Above</source>
        <extracomment>Spreadsheet grid context menu: join this row's texts onto the row above (a description over two lines)</extracomment>
        <translation>Merge into Row Above</translation>
    </message>
    <message id="ed_match_case">
        <source>Match case</source>
        <extracomment>Data editor search: toggle, upper and lower case must match</extracomment>
        <translation>Match case</translation>
    </message>
    <message id="ed_whole_word">
        <source>Whole word</source>
        <extracomment>Data editor search: toggle, match only whole words or numbers</extracomment>
        <translation>Whole word</translation>
    </message>
    <message id="ed_replace_next">
        <source>Replace</source>
        <extracomment>Data editor search: button, replace the next match</extracomment>
        <translation>Replace</translation>
    </message>
    <message id="ed_replace_all">
        <source>Replace All</source>
        <extracomment>Data editor search: button, replace every match</extracomment>
        <translation>Replace All</translation>
    </message>
    <message id="ed_match_none">
        <source>No matches</source>
        <extracomment>Data editor search: count shown as the user types, none found</extracomment>
        <translation>No matches</translation>
    </message>
    <message id="ed_match_one">
        <source>1 match</source>
        <extracomment>Data editor search: count shown as the user types, one found</extracomment>
        <translation>1 match</translation>
    </message>
    <message id="ed_match_many">
        <source>%1 matches</source>
        <extracomment>Data editor search: count shown as the user types; %1 is the number (2 or more)</extracomment>
        <translation>%1 matches</translation>
    </message>
    <message id="ed_no_matches">
        <source>No matches found.</source>
        <extracomment>Data editor search: message after a replace that found nothing</extracomment>
        <translation>No matches found.</translation>
    </message>
    <message id="ks_open">
        <source>Open PDF</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Open PDF</translation>
    </message>
    <message id="ks_zoom_in">
        <source>Zoom In</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Zoom In</translation>
    </message>
    <message id="ks_zoom_out">
        <source>Zoom Out</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>Zoom Out</translation>
    </message>
    <message id="ks_zoom_actual">
        <source>Actual Size</source>
        <extracomment>Keyboard shortcuts dialog: action name, zoom 100 %</extracomment>
        <translation>Actual Size</translation>
    </message>
    <message id="ks_fit_page">
        <source>Fit Page</source>
        <extracomment>Keyboard shortcuts dialog: action name, the whole page in view</extracomment>
        <translation>Fit Page</translation>
    </message>
    <message id="ks_fit_width">
        <source>Fit Width</source>
        <extracomment>Keyboard shortcuts dialog: action name, the page as wide as the view</extracomment>
        <translation>Fit Width</translation>
    </message>
    <message id="ks_find">
        <source>Search</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>Search</translation>
    </message>
    <message id="ks_replace">
        <source>Replace</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>Replace</translation>
    </message>
    <message id="ks_insert_row">
        <source>Insert Row Above</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>Insert Row Above</translation>
    </message>
    <message id="ks_delete_rows">
        <source>Delete Rows</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>Delete Rows</translation>
    </message>
    <message id="ks_clear_cells">
        <source>Clear Cells</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>Clear Cells</translation>
    </message>
    <message id="ks_sec_page">
        <source>Page View</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>Page View</translation>
    </message>
    <message id="ks_sec_editor">
        <source>Data Editor</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>Data Editor</translation>
    </message>
    <message id="cv_fit_width">
        <source>Fit Width (Ctrl+2)</source>
        <extracomment>Page toolbar: tooltip of the button that makes the page as wide as the view</extracomment>
        <translation>Fit Width (Ctrl+2)</translation>
    </message>
    <message id="cv_fit_page">
        <source>Fit Page (Ctrl+1)</source>
        <extracomment>Page toolbar: tooltip of the button that shows the whole page</extracomment>
        <translation>Fit Page (Ctrl+1)</translation>
    </message>
</context>
</TS>
