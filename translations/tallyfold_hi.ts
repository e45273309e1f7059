<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi_IN">
<context>
    <name>Tallyfold</name>
    <message id="head_sub">
        <source>| PDF to CSV</source>
        <extracomment>Header subtitle next to the product name</extracomment>
        <translation>| PDF से CSV</translation>
    </message>
    <message id="tool_snap">
        <source>Auto Snap</source>
        <extracomment>Header toolbar toggle: snaps zone edges to nearby text</extracomment>
        <translation>ऑटो स्नैप</translation>
    </message>
    <message id="tool_bounds">
        <source>Show Text Bounds</source>
        <extracomment>Header toolbar toggle: outlines every word found on the page</extracomment>
        <translation>टेक्स्ट की सीमाएँ दिखाएँ</translation>
    </message>
    <message id="mode_all">
        <source>All Pages</source>
        <extracomment>Header toolbar: extraction scope option, extract from every page</extracomment>
        <translation>सभी पृष्ठ</translation>
    </message>
    <message id="mode_curr">
        <source>Current</source>
        <extracomment>Header toolbar: extraction scope option, extract from the current page only</extracomment>
        <translation>वर्तमान पृष्ठ</translation>
    </message>
    <message id="btn_upload">
        <source>Upload PDF</source>
        <extracomment>Header toolbar button that opens a PDF file</extracomment>
        <translation>PDF अपलोड करें</translation>
    </message>
    <message id="btn_extract">
        <source>Extract Data</source>
        <extracomment>Header toolbar button that runs the extraction</extracomment>
        <translation>डेटा निकालें</translation>
    </message>
    <message id="ls_zones">
        <source>Extraction Zones</source>
        <extracomment>Zones sidebar heading</extracomment>
        <translation>निष्कर्षण ज़ोन</translation>
    </message>
    <message id="ls_page">
        <source>Page</source>
        <extracomment>Zones sidebar: page label, followed by a page number</extracomment>
        <translation>पृष्ठ</translation>
    </message>
    <message id="ls_apply">
        <source>Apply Template</source>
        <extracomment>Zones sidebar button that opens the apply-template dialog</extracomment>
        <translation>टेम्पलेट लागू करें</translation>
    </message>
    <message id="ls_save">
        <source>Save</source>
        <extracomment>Zones sidebar button: save the zones as a template file</extracomment>
        <translation>सहेजें</translation>
    </message>
    <message id="ls_load">
        <source>Load</source>
        <extracomment>Zones sidebar button: load a template file</extracomment>
        <translation>लोड करें</translation>
    </message>
    <message id="ls_empty_title">
        <source>No zones yet</source>
        <extracomment>Zones sidebar: title shown when no zone exists</extracomment>
        <translation>अभी कोई ज़ोन नहीं है</translation>
    </message>
    <message id="ls_empty_desc">
        <source>Draw boxes on the PDF</source>
        <extracomment>Zones sidebar: hint shown when no zone exists</extracomment>
        <translation>PDF पर ज़ोन बनाएँ</translation>
    </message>
    <message id="ls_name_reserved">
        <source>A zone is named PAGE NUMBER, the name of the page-break column: give it another name.</source>
        <extracomment>Warning under the zone list when a zone bears the page-break column's name; PAGE NUMBER stays in English</extracomment>
        <translation>एक ज़ोन का नाम PAGE NUMBER है, जो पृष्ठ-विराम कॉलम का नाम है: उसे कोई और नाम दें।</translation>
    </message>
    <message id="ls_name_clash">
        <source>Two zones on this page are named &quot;{name}&quot;: both columns would hold the same text. Give each zone a name of its own.</source>
        <extracomment>Warning under the zone list when two zones of the page share a name; {name} is that name</extracomment>
        <translation>इस पृष्ठ पर दो ज़ोन का नाम “{name}” है: दोनों कॉलम में एक ही पाठ होगा। हर ज़ोन को अपना अलग नाम दें।</translation>
    </message>
    <message id="ac_clean_page">
        <source>Clean this Page</source>
        <extracomment>Zones sidebar action: removes all zones from the current page</extracomment>
        <translation>यह पृष्ठ साफ़ करें</translation>
    </message>
    <message id="cv_page">
        <source>Page</source>
        <extracomment>Page canvas: page label, followed by a page number</extracomment>
        <translation>पृष्ठ</translation>
    </message>
    <message id="cv_rendering">
        <source>RENDERING PDF...</source>
        <extracomment>Page canvas: overlay while a page is being drawn (capitals in the original)</extracomment>
        <translation>PDF रेंडर हो रहा है...</translation>
    </message>
    <message id="cv_empty_title">
        <source>Upload a Bank Statement</source>
        <extracomment>Page canvas: title shown before any document is loaded</extracomment>
        <translation>बैंक स्टेटमेंट अपलोड करें</translation>
    </message>
    <message id="cv_empty_desc">
        <source>Open a PDF (Ctrl+O) or drop one here.</source>
        <extracomment>Page canvas: hint shown before any document is loaded</extracomment>
        <translation>एक PDF खोलें (Ctrl+O) या उसे यहाँ छोड़ें।</translation>
    </message>
    <message id="cv_drop_title">
        <source>Drop PDF Here</source>
        <extracomment>Page canvas: overlay title while a file is dragged over the window</extracomment>
        <translation>PDF यहाँ छोड़ें</translation>
    </message>
    <message id="cv_drop_desc">
        <source>Release to load document</source>
        <extracomment>Page canvas: overlay hint while a file is dragged over the window</extracomment>
        <translation>दस्तावेज़ लोड करने के लिए छोड़ दें</translation>
    </message>
    <message id="ac_jump_placeholder">
        <source>Go to page...</source>
        <extracomment>Placeholder of the go-to-page number field</extracomment>
        <translation>पृष्ठ पर जाएँ...</translation>
    </message>
    <message id="rs_title">
        <source>Data Preview</source>
        <extracomment>Preview panel heading</extracomment>
        <translation>डेटा पूर्वावलोकन</translation>
    </message>
    <message id="rs_edit">
        <source>Edit</source>
        <extracomment>Preview panel button that opens the data editor</extracomment>
        <translation>संपादित करें</translation>
    </message>
    <message id="rs_csv">
        <source>CSV</source>
        <extracomment>Preview panel button that exports the rows as CSV</extracomment>
        <translation>CSV</translation>
    </message>
    <message id="rs_waiting">
        <source>Waiting for extraction...</source>
        <extracomment>Preview panel: shown before anything has been extracted</extracomment>
        <translation>डेटा निकाले जाने की प्रतीक्षा है...</translation>
    </message>
    <message id="rs_partial">
        <source>Partial table: only pages {from} to {to} were read. Page {page} could not be read.</source>
        <extracomment>Preview notice when an extraction stopped at a page that could not be read; {from} and {to} are the first and last page whose rows are shown, {page} the page that failed</extracomment>
        <translation>अधूरी तालिका: केवल पृष्ठ {from} से {to} तक पढ़े गए। पृष्ठ {page} पढ़ा नहीं जा सका।</translation>
    </message>
    <message id="rs_blank_pages">
        <source>Blank pages, not read: {pages}.</source>
        <extracomment>Preview notice: pages on which nothing shows were skipped, not read by text recognition; {pages} lists their numbers</extracomment>
        <translation>खाली पृष्ठ, पढ़े नहीं गए: {pages}.</translation>
    </message>
    <message id="rs_page_only">
        <source>Only page {page} was read. Other pages have zones too.</source>
        <extracomment>Preview notice after extracting only the page shown while other pages have zones; {page} is the page read</extracomment>
        <translation>केवल पृष्ठ {page} पढ़ा गया। अन्य पृष्ठों पर भी ज़ोन हैं।</translation>
    </message>
    <message id="rs_read_all">
        <source>Extract All Pages</source>
        <extracomment>Button in the preview notice: switch the page mode to all pages and extract them</extracomment>
        <translation>सभी पृष्ठ निकालें</translation>
    </message>
    <message id="rs_saved_to">
        <source>✅ Saved to: </source>
        <extracomment>Message after the CSV was saved; the file's path follows the text</extracomment>
        <translation>✅ यहाँ सहेजा गया: </translation>
    </message>
    <message id="rs_save_failed">
        <source>FAILED: </source>
        <extracomment>Start of the message when the CSV could not be saved; the reason follows the text</extracomment>
        <translation>विफल: </translation>
    </message>
    <message id="tm_title">
        <source>Apply Boxes</source>
        <extracomment>Apply-zones dialog title</extracomment>
        <translation>ज़ोन लागू करें</translation>
    </message>
    <message id="tm_desc">
        <source>Select where to apply these zones.</source>
        <extracomment>Apply-zones dialog description</extracomment>
        <translation>चुनें कि ये ज़ोन कहाँ लागू करने हैं।</translation>
    </message>
    <message id="tm_curr_title">
        <source>Current Page Only</source>
        <extracomment>Apply-zones dialog: option title</extracomment>
        <translation>केवल वर्तमान पृष्ठ</translation>
    </message>
    <message id="tm_curr_desc">
        <source>Apply to page {n}</source>
        <extracomment>Apply-zones dialog: option detail; {n} is the page number</extracomment>
        <translation>पृष्ठ {n} पर लागू करें</translation>
    </message>
    <message id="tm_next_title">
        <source>Next Page</source>
        <extracomment>Apply-zones dialog: option title</extracomment>
        <translation>अगला पृष्ठ</translation>
    </message>
    <message id="tm_next_desc">
        <source>Copy to page {n}</source>
        <extracomment>Apply-zones dialog: option detail; {n} is the page number</extracomment>
        <translation>पृष्ठ {n} पर कॉपी करें</translation>
    </message>
    <message id="tm_all_title">
        <source>All Pages</source>
        <extracomment>Apply-zones dialog: option title</extracomment>
        <translation>सभी पृष्ठ</translation>
    </message>
    <message id="tm_all_desc">
        <source>Copy to entire document</source>
        <extracomment>Apply-zones dialog: option detail</extracomment>
        <translation>पूरे दस्तावेज़ में कॉपी करें</translation>
    </message>
    <message id="tm_cust_title">
        <source>Custom Range</source>
        <extracomment>Apply-zones dialog: option title for a page range</extracomment>
        <translation>कस्टम रेंज</translation>
    </message>
    <message id="tm_from">
        <source>From {n}</source>
        <extracomment>Apply-zones dialog: the words around the first page field, which stands at {n} ("From [n] to [m]")</extracomment>
        <translation>पृष्ठ {n} से</translation>
    </message>
    <message id="tm_to">
        <source>to {n}</source>
        <extracomment>Apply-zones dialog: the words around the second page field, which stands at {n} ("From [n] to [m]")</extracomment>
        <translation>{n} तक</translation>
    </message>
    <message id="tm_btn_apply">
        <source>Apply Range</source>
        <extracomment>Apply-zones dialog: button that applies the zones to the page range</extracomment>
        <translation>रेंज पर लागू करें</translation>
    </message>
    <message id="tm_cancel">
        <source>Cancel</source>
        <extracomment>Apply-zones dialog: cancel button</extracomment>
        <translation>रद्द करें</translation>
    </message>
    <message id="tm_title_copy">
        <source>Apply Current Boxes</source>
        <extracomment>Apply-zones dialog title when copying the current page's zones</extracomment>
        <translation>वर्तमान ज़ोन लागू करें</translation>
    </message>
    <message id="tm_desc_copy">
        <source>Copy boxes from this page to others.</source>
        <extracomment>Apply-zones dialog description when copying the current page's zones</extracomment>
        <translation>इस पृष्ठ के ज़ोन दूसरे पृष्ठों पर कॉपी करें।</translation>
    </message>
    <message id="tm_title_load">
        <source>Apply Loaded Template</source>
        <extracomment>Apply-zones dialog title after a template file was loaded</extracomment>
        <translation>लोड किया गया टेम्पलेट लागू करें</translation>
    </message>
    <message id="tm_desc_load">
        <source>Apply the loaded JSON template.</source>
        <extracomment>Apply-zones dialog description after a template file was loaded</extracomment>
        <translation>लोड किया गया JSON टेम्पलेट लागू करें।</translation>
    </message>
    <message id="tm_skipped">
        <source>{n} entries of the template were left out because they are not zones. The first, entry {i}: {reason}.</source>
        <extracomment>Message after loading a template some of whose entries are not zones; {n} is how many were left out, {i} the number of the first one, {reason} why it is not a zone</extracomment>
        <translation>टेम्पलेट की {n} प्रविष्टियाँ छोड़ दी गईं क्योंकि वे ज़ोन नहीं हैं। पहली, प्रविष्टि {i}: {reason}।</translation>
    </message>
    <message id="tm_renamed">
        <source>{n} zones of the template were renamed so that each column has a name of its own: names must differ, must not be PAGE NUMBER and hold at most {max} characters. The first, entry {i}: &quot;{from}&quot; is now &quot;{to}&quot;.</source>
        <extracomment>Message after loading a template whose zone names clash or are too long; {n} how many were renamed, {max} the longest name kept, {i} the entry, {from} and {to} its old and new name. PAGE NUMBER is a column name and stays in English</extracomment>
        <translation>टेम्पलेट के {n} ज़ोन का नाम बदला गया ताकि हर कॉलम का अपना नाम हो: नाम अलग होने चाहिए, PAGE NUMBER नहीं हो सकते और अधिकतम {max} वर्णों के होते हैं। पहला, प्रविष्टि {i}: “{from}” अब “{to}” है।</translation>
    </message>
    <message id="tm_skip_missing">
        <source>{field} is missing</source>
        <extracomment>Reason in the skipped-entries message; {field} is a coordinate name such as xPct, kept as is</extracomment>
        <translation>{field} मौजूद नहीं है</translation>
    </message>
    <message id="tm_skip_not_number">
        <source>{field} is not a number</source>
        <extracomment>Reason in the skipped-entries message; {field} is a coordinate name such as xPct, kept as is</extracomment>
        <translation>{field} कोई संख्या नहीं है</translation>
    </message>
    <message id="tm_skip_not_object">
        <source>it is not a zone record</source>
        <extracomment>Reason in the skipped-entries message: the entry is not a zone record at all</extracomment>
        <translation>यह ज़ोन रिकॉर्ड नहीं है</translation>
    </message>
    <message id="doc_title">
        <source>My Documents</source>
        <extracomment>Documents drawer heading</extracomment>
        <translation>मेरे दस्तावेज़</translation>
    </message>
    <message id="doc_empty">
        <source>No documents loaded.</source>
        <extracomment>Documents drawer: shown when no document is open</extracomment>
        <translation>कोई दस्तावेज़ लोड नहीं है।</translation>
    </message>
    <message id="doc_add">
        <source>Add PDF</source>
        <extracomment>Documents drawer button that opens another PDF</extracomment>
        <translation>PDF जोड़ें</translation>
    </message>
    <message id="set_title">
        <source>Configuration</source>
        <extracomment>Settings dialog title (also named in the PDF-limit notice)</extracomment>
        <translation>सेटिंग्स</translation>
    </message>
    <message id="set_eng_title">
        <source>Extraction Engine</source>
        <extracomment>Settings: section title</extracomment>
        <translation>निष्कर्षण इंजन</translation>
    </message>
    <message id="set_eng_desc">
        <source>Tolerance, overlap, logic</source>
        <extracomment>Settings: section subtitle</extracomment>
        <translation>टॉलरेंस, ओवरलैप, लॉजिक</translation>
    </message>
    <message id="set_perf_title">
        <source>Performance</source>
        <extracomment>Settings: section title (also named in the PDF-limit notice)</extracomment>
        <translation>प्रदर्शन</translation>
    </message>
    <message id="set_perf_desc">
        <source>Effects &amp; Animations</source>
        <extracomment>Settings: section subtitle</extracomment>
        <translation>इफ़ेक्ट और एनिमेशन</translation>
    </message>
    <message id="set_row_tol">
        <source>Row Tolerance</source>
        <extracomment>Settings: slider label; how far apart words may be vertically and still count as one row</extracomment>
        <translation>पंक्ति टॉलरेंस</translation>
    </message>
    <message id="set_row_desc">
        <source>Increase if a single line splits into two.</source>
        <extracomment>Settings: help text under the row tolerance slider</extracomment>
        <translation>अगर एक पंक्ति दो में बँट जाए तो इसे बढ़ाएँ।</translation>
    </message>
    <message id="set_strict">
        <source>Strictness</source>
        <extracomment>Settings: slider label; how much of a word's width must lie inside a zone for the word to be taken</extracomment>
        <translation>सख़्ती</translation>
    </message>
    <message id="set_strict_desc">
        <source>Increase if you want more precise extracted data.</source>
        <extracomment>Settings: help text under the strictness slider</extracomment>
        <translation>अधिक सटीक डेटा चाहिए तो इसे बढ़ाएँ।</translation>
    </message>
    <message id="set_breaks">
        <source>Show Page Breaks</source>
        <extracomment>Settings: toggle that marks where each page starts in the extracted rows</extracomment>
        <translation>पृष्ठ विराम दिखाएँ</translation>
    </message>
    <message id="set_breaks_desc">
        <source>Visual indicator between pages</source>
        <extracomment>Settings: help text under the page-break toggle</extracomment>
        <translation>पृष्ठों के बीच दृश्य संकेतक</translation>
    </message>
    <message id="set_vis_style">
        <source>Visual Style</source>
        <extracomment>Settings: label of the page-break style choice</extracomment>
        <translation>दृश्य शैली</translation>
    </message>
    <message id="pb_col">
        <source>Column</source>
        <extracomment>Settings: page-break style option, a column holding the page number</extracomment>
        <translation>कॉलम</translation>
    </message>
    <message id="pb_line">
        <source>Line</source>
        <extracomment>Settings: page-break style option, a divider line between rows</extracomment>
        <translation>रेखा</translation>
    </message>
    <message id="pb_color">
        <source>Color Row</source>
        <extracomment>Settings: page-break style option, a coloured separator row</extracomment>
        <translation>रंगीन पंक्ति</translation>
    </message>
    <message id="pb_line_col">
        <source>Line Color</source>
        <extracomment>Settings: colour picker for the page-break divider line</extracomment>
        <translation>रेखा का रंग</translation>
    </message>
    <message id="set_merge">
        <source>Forced Row Merge</source>
        <extracomment>Settings: toggle that folds continuation lines (lines without a date) into the previous transaction row</extracomment>
        <translation>पंक्तियों का ज़बरन विलय</translation>
    </message>
    <message id="set_merge_desc">
        <source>Combines isolated lines into a single line.</source>
        <extracomment>Settings: help text under the forced row merge toggle</extracomment>
        <translation>अलग पड़ी पंक्तियों को एक ही पंक्ति में जोड़ता है।</translation>
    </message>
    <message id="set_page_timeout">
        <source>Page Time Limit</source>
        <extracomment>Settings: label of the number field for how long reading one page may take</extracomment>
        <translation>प्रति पृष्ठ समय सीमा</translation>
    </message>
    <message id="set_page_timeout_desc">
        <source>Seconds a page may take to read before it is skipped.</source>
        <extracomment>Settings: help text under the page time limit field</extracomment>
        <translation>किसी पृष्ठ को छोड़ने से पहले उसे पढ़ने के लिए अधिकतम सेकंड।</translation>
    </message>
    <message id="set_vis_eff">
        <source>Visual Effects</source>
        <extracomment>Settings: toggle for blur and translucency effects</extracomment>
        <translation>दृश्य इफ़ेक्ट</translation>
    </message>
    <message id="set_vis_desc">
        <source>Blur &amp; Glassmorphism</source>
        <extracomment>Settings: help text under the visual effects toggle</extracomment>
        <translation>ब्लर और ग्लास इफ़ेक्ट</translation>
    </message>
    <message id="set_anim">
        <source>Animations</source>
        <extracomment>Settings: toggle for interface animations</extracomment>
        <translation>एनिमेशन</translation>
    </message>
    <message id="set_anim_desc">
        <source>Smooth UI transitions</source>
        <extracomment>Settings: help text under the animations toggle</extracomment>
        <translation>इंटरफ़ेस में सहज ट्रांज़िशन</translation>
    </message>
    <message id="perf_max_docs_label">
        <source>Max PDFs per Session</source>
        <extracomment>Settings: label of the number field limiting how many PDFs can be open at once</extracomment>
        <translation>प्रति सत्र अधिकतम PDF</translation>
    </message>
    <message id="perf_max_docs_desc">
        <source>Limits total PDFs loaded. 0 = unlimited.</source>
        <extracomment>Settings: help text under the PDF limit field</extracomment>
        <translation>लोड किए जा सकने वाले कुल PDF सीमित करता है। 0 = असीमित।</translation>
    </message>
    <message id="perf_max_docs_hint">
        <source>0 = ∞</source>
        <extracomment>Settings: short hint beside the PDF limit field (zero means no limit)</extracomment>
        <translation>0 = ∞</translation>
    </message>
    <message id="set_tip">
        <source>Tip:</source>
        <extracomment>Settings: bold lead-in before the tip text</extracomment>
        <translation>सुझाव:</translation>
    </message>
    <message id="set_tip_desc">
        <source>Disable effects if the app feels slow.</source>
        <extracomment>Settings: tip text after the lead-in</extracomment>
        <translation>ऐप धीमा लगे तो इफ़ेक्ट बंद कर दें।</translation>
    </message>
    <message id="btn_save_set">
        <source>Save Changes</source>
        <extracomment>Settings: button that stores the settings</extracomment>
        <translation>बदलाव सहेजें</translation>
    </message>
    <message id="set_lang_title">
        <source>Language</source>
        <extracomment>Settings: section title</extracomment>
        <translation>भाषा</translation>
    </message>
    <message id="set_lang_desc">
        <source>Interface language</source>
        <extracomment>Settings: section subtitle</extracomment>
        <translation>इंटरफ़ेस की भाषा</translation>
    </message>
    <message id="set_lang_select">
        <source>Select the application language:</source>
        <extracomment>Settings: label above the language list</extracomment>
        <translation>ऐप्लिकेशन की भाषा चुनें:</translation>
    </message>
    <message id="ed_title">
        <source>Data Editor</source>
        <extracomment>Data editor window title</extracomment>
        <translation>डेटा संपादक</translation>
    </message>
    <message id="ed_close">
        <source>Close</source>
        <extracomment>Data editor: close button</extracomment>
        <translation>बंद करें</translation>
    </message>
    <message id="ed_save">
        <source>Save Changes</source>
        <extracomment>Data editor: button that keeps the edits</extracomment>
        <translation>बदलाव सहेजें</translation>
    </message>
    <message id="ed_bal_title">
        <source>Running Balance</source>
        <extracomment>Data editor: card title for the running balance tool</extracomment>
        <translatorcomment>Finance term: to be confirmed by a second Hindi reader (संचयी शेष राशि for running balance).</translatorcomment>
        <translation>संचयी शेष राशि</translation>
    </message>
    <message id="ed_bal_desc">
        <source>Calculate a running total based on credit/debit columns.</source>
        <extracomment>Data editor: card text for the running balance tool</extracomment>
        <translatorcomment>Finance term: to be confirmed by a second Hindi reader (संचयी शेष राशि for running balance).</translatorcomment>
        <translation>जमा/निकासी कॉलम के आधार पर संचयी शेष राशि की गणना करें।</translation>
    </message>
    <message id="ed_bal_create">
        <source>Create Balance Sheet</source>
        <extracomment>Data editor: button that builds the running balance table (a table of rows, not an accounting balance sheet)</extracomment>
        <translation>शेष राशि तालिका बनाएँ</translation>
    </message>
    <message id="ed_cat_title">
        <source>Smart Categorization</source>
        <extracomment>Data editor: card title for the categorisation tool</extracomment>
        <translation>स्मार्ट वर्गीकरण</translation>
    </message>
    <message id="ed_cat_desc">
        <source>Auto-tag transactions using rules and keywords.</source>
        <extracomment>Data editor: card text for the categorisation tool</extracomment>
        <translation>नियमों और कीवर्ड की मदद से लेन-देन अपने-आप टैग करें।</translation>
    </message>
    <message id="ed_cat_start">
        <source>Start Categorizing</source>
        <extracomment>Data editor: button that opens the smart categorizer</extracomment>
        <translation>वर्गीकरण शुरू करें</translation>
    </message>
    <message id="ed_recreate">
        <source>Recreate</source>
        <extracomment>Data editor: button that builds a table again from scratch</extracomment>
        <translation>फिर से बनाएँ</translation>
    </message>
    <message id="ed_batch_mode">
        <source>Batch Mode</source>
        <extracomment>Data editor: toggle that shows the rows of all loaded documents together</extracomment>
        <translation>बैच मोड</translation>
    </message>
    <message id="ed_batch_dl">
        <source>Download All (.xlsx)</source>
        <extracomment>Data editor: button that saves all documents into one .xlsx workbook</extracomment>
        <translation>सभी डाउनलोड करें (.xlsx)</translation>
    </message>
    <message id="ed_tab_1">
        <source>1. Extract Data</source>
        <extracomment>Data editor: first tab</extracomment>
        <translation>1. डेटा निकालें</translation>
    </message>
    <message id="ed_tab_2">
        <source>2. Balance</source>
        <extracomment>Data editor: second tab</extracomment>
        <translation>2. शेष राशि</translation>
    </message>
    <message id="ed_tab_3">
        <source>3. Categorization</source>
        <extracomment>Data editor: third tab</extracomment>
        <translation>3. वर्गीकरण</translation>
    </message>
    <message id="ed_lbl_raw">
        <source>Raw Extraction Data</source>
        <extracomment>Data editor: heading above the table on the first tab</extracomment>
        <translation>निकाला गया मूल डेटा</translation>
    </message>
    <message id="ed_lbl_bal">
        <source>Running Balance Sheet</source>
        <extracomment>Data editor: heading above the table on the second tab</extracomment>
        <translatorcomment>Finance term: to be confirmed by a second Hindi reader (संचयी शेष राशि for running balance).</translatorcomment>
        <translation>संचयी शेष राशि तालिका</translation>
    </message>
    <message id="ed_lbl_cat">
        <source>Categorized Transactions</source>
        <extracomment>Data editor: heading above the table on the third tab</extracomment>
        <translation>वर्गीकृत लेन-देन</translation>
    </message>
    <message id="sm_title">
        <source>Save Template</source>
        <extracomment>Save-template dialog title</extracomment>
        <translation>टेम्पलेट सहेजें</translation>
    </message>
    <message id="sm_desc">
        <source>Save zones for later use</source>
        <extracomment>Save-template dialog description</extracomment>
        <translation>ज़ोन बाद में उपयोग के लिए सहेजें</translation>
    </message>
    <message id="sm_label">
        <source>Template Name</source>
        <extracomment>Save-template dialog: label of the name field</extracomment>
        <translation>टेम्पलेट का नाम</translation>
    </message>
    <message id="sm_cancel">
        <source>Cancel</source>
        <extracomment>Save-template dialog: cancel button</extracomment>
        <translation>रद्द करें</translation>
    </message>
    <message id="sm_save">
        <source>Save File</source>
        <extracomment>Save-template dialog: button that writes the template file</extracomment>
        <translation>फ़ाइल सहेजें</translation>
    </message>
    <message id="bm_title">
        <source>Auto-Balance</source>
        <extracomment>Running balance dialog title</extracomment>
        <translatorcomment>Finance term: to be confirmed by a second Hindi reader (संचयी शेष राशि for running balance).</translatorcomment>
        <translation>शेष राशि की स्वतः गणना</translation>
    </message>
    <message id="bm_lbl_credit">
        <source>Deposit / Credit Column</source>
        <extracomment>Running balance dialog: label of the column choice for money coming in</extracomment>
        <translation>जमा / क्रेडिट कॉलम</translation>
    </message>
    <message id="bm_lbl_debit">
        <source>Withdrawal / Debit Column</source>
        <extracomment>Running balance dialog: label of the column choice for money going out</extracomment>
        <translation>निकासी / डेबिट कॉलम</translation>
    </message>
    <message id="bm_lbl_insert">
        <source>Insert After Column...</source>
        <extracomment>Running balance dialog: label of the column choice after which the balance column is inserted</extracomment>
        <translation>इस कॉलम के बाद जोड़ें...</translation>
    </message>
    <message id="bm_lbl_init">
        <source>Initial Balance</source>
        <extracomment>Running balance dialog: label of the opening balance field</extracomment>
        <translation>प्रारंभिक शेष राशि</translation>
    </message>
    <message id="bm_cancel">
        <source>Cancel</source>
        <extracomment>Running balance dialog: cancel button</extracomment>
        <translation>रद्द करें</translation>
    </message>
    <message id="bm_calc">
        <source>Calculate</source>
        <extracomment>Running balance dialog: button that computes the balance column</extracomment>
        <translation>गणना करें</translation>
    </message>
    <message id="sum_title">
        <source>Financial Summary</source>
        <extracomment>Financial summary panel title</extracomment>
        <translation>वित्तीय सारांश</translation>
    </message>
    <message id="sum_desc">
        <source>Net balance per category</source>
        <extracomment>Financial summary panel subtitle</extracomment>
        <translation>श्रेणी-वार शुद्ध शेष राशि</translation>
    </message>
    <message id="sum_net_total">
        <source>Net Result</source>
        <extracomment>Financial summary footer: label of the overall net result (credits minus debits)</extracomment>
        <translation>शुद्ध परिणाम</translation>
    </message>
    <message id="btn_copy">
        <source>Copy</source>
        <extracomment>Financial summary: button that copies the summary to the clipboard</extracomment>
        <translation>कॉपी करें</translation>
    </message>
    <message id="sc_title">
        <source>Smart Categorizer</source>
        <extracomment>Smart categorizer window title</extracomment>
        <translation>स्मार्ट वर्गीकरण टूल</translation>
    </message>
    <message id="sc_subtitle">
        <source>Automated Rules Engine</source>
        <extracomment>Smart categorizer subtitle</extracomment>
        <translation>स्वचालित नियम इंजन</translation>
    </message>
    <message id="sc_map_title">
        <source>Map your Columns</source>
        <extracomment>Smart categorizer: heading of the column-mapping step</extracomment>
        <translation>अपने कॉलम मैप करें</translation>
    </message>
    <message id="sc_map_desc">
        <source>Tell us which columns contain the description and amounts to start the auto-categorization.</source>
        <extracomment>Smart categorizer: text of the column-mapping step</extracomment>
        <translation>स्वतः वर्गीकरण शुरू करने के लिए बताएँ कि किन कॉलम में विवरण और राशियाँ हैं।</translation>
    </message>
    <message id="sc_lbl_concept">
        <source>Concepts / Description</source>
        <extracomment>Smart categorizer: label of the column choice holding the transaction text</extracomment>
        <translation>विवरण / नैरेशन</translation>
    </message>
    <message id="sc_lbl_insert">
        <source>Insert Category After</source>
        <extracomment>Smart categorizer: label of the column choice after which the category column is inserted</extracomment>
        <translation>इस कॉलम के बाद श्रेणी जोड़ें</translation>
    </message>
    <message id="sc_lbl_debit">
        <source>Debit Column (Optional)</source>
        <extracomment>Smart categorizer: label of the optional column choice for money going out</extracomment>
        <translation>डेबिट कॉलम (वैकल्पिक)</translation>
    </message>
    <message id="sc_lbl_credit">
        <source>Credit Column (Optional)</source>
        <extracomment>Smart categorizer: label of the optional column choice for money coming in</extracomment>
        <translation>क्रेडिट कॉलम (वैकल्पिक)</translation>
    </message>
    <message id="sc_btn_start">
        <source>Start Analysis</source>
        <extracomment>Smart categorizer: button that leaves the mapping step</extracomment>
        <translation>विश्लेषण शुरू करें</translation>
    </message>
    <message id="sc_create_rule">
        <source>Create Rule</source>
        <extracomment>Smart categorizer: heading / button for adding a keyword rule</extracomment>
        <translation>नियम बनाएँ</translation>
    </message>
    <message id="sc_active_rules">
        <source>Active Rules</source>
        <extracomment>Smart categorizer: heading of the rule list</extracomment>
        <translation>सक्रिय नियम</translation>
    </message>
    <message id="sc_preview_title">
        <source>Preview</source>
        <extracomment>Smart categorizer: heading of the result preview</extracomment>
        <translation>पूर्वावलोकन</translation>
    </message>
    <message id="sc_btn_apply">
        <source>Apply to Sheet</source>
        <extracomment>Smart categorizer: button that writes the categories into the table</extracomment>
        <translation>तालिका पर लागू करें</translation>
    </message>
    <message id="sc_ph_keyword">
        <source>If contains text...</source>
        <extracomment>Smart categorizer: placeholder of the rule keyword field</extracomment>
        <translation>अगर इसमें यह टेक्स्ट हो...</translation>
    </message>
    <message id="sc_ph_category">
        <source>Assign Category...</source>
        <extracomment>Smart categorizer: placeholder of the rule category field</extracomment>
        <translation>श्रेणी तय करें...</translation>
    </message>
    <message id="sc_ph_selected">
        <source>(Using selected items)</source>
        <extracomment>Smart categorizer: shown in the keyword field when rows are selected instead of typing a keyword</extracomment>
        <translation>(चयनित आइटम का उपयोग)</translation>
    </message>
    <message id="ks_title">
        <source>Keyboard Shortcuts</source>
        <extracomment>Keyboard shortcuts dialog title</extracomment>
        <translation>कीबोर्ड शॉर्टकट</translation>
    </message>
    <message id="ks_desc">
        <source>Supercharge your workflow.</source>
        <extracomment>Keyboard shortcuts dialog subtitle</extracomment>
        <translation>अपना काम और तेज़ी से करें।</translation>
    </message>
    <message id="ks_sec_canvas">
        <source>Canvas &amp; Zones</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>कैनवास और ज़ोन</translation>
    </message>
    <message id="ks_multi">
        <source>Multi-Select</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>एकाधिक चयन</translation>
    </message>
    <message id="ks_pan">
        <source>Pan / Move</source>
        <extracomment>Keyboard shortcuts dialog: action name (moving the page view)</extracomment>
        <translation>व्यू खिसकाएँ</translation>
    </message>
    <message id="ks_zoom">
        <source>Zoom In/Out</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>ज़ूम इन/आउट</translation>
    </message>
    <message id="ks_all">
        <source>Select All</source>
        <extracomment>Keyboard shortcuts dialog: action name (all zones)</extracomment>
        <translation>सभी चुनें</translation>
    </message>
    <message id="ks_sec_edit">
        <source>Editing</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>संपादन</translation>
    </message>
    <message id="ks_del">
        <source>Delete Zone</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>ज़ोन हटाएँ</translation>
    </message>
    <message id="ks_copy">
        <source>Copy Zone</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>ज़ोन कॉपी करें</translation>
    </message>
    <message id="ks_paste">
        <source>Paste Zone</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>ज़ोन पेस्ट करें</translation>
    </message>
    <message id="ks_undo">
        <source>Undo</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>पूर्ववत करें</translation>
    </message>
    <message id="ks_redo">
        <source>Redo</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>फिर से करें</translation>
    </message>
    <message id="key_click">
        <source>Click</source>
        <extracomment>Keyboard shortcuts dialog: mouse action shown in a key cap, e.g. &quot;Ctrl + Click&quot;</extracomment>
        <translation>क्लिक</translation>
    </message>
    <message id="key_space">
        <source>Space</source>
        <extracomment>Keyboard shortcuts dialog: name of the space bar as printed on keyboards, e.g. &quot;Space + Drag&quot;</extracomment>
        <translation>स्पेस</translation>
    </message>
    <message id="key_drag">
        <source>Drag</source>
        <extracomment>Keyboard shortcuts dialog: mouse action shown in a key cap, e.g. &quot;Space + Drag&quot;</extracomment>
        <translation>ड्रैग</translation>
    </message>
    <message id="key_scroll">
        <source>Scroll</source>
        <extracomment>Keyboard shortcuts dialog: mouse-wheel action shown in a key cap, e.g. &quot;Ctrl + Scroll&quot;</extracomment>
        <translation>स्क्रॉल</translation>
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
        <translation>निकाला गया कोई डेटा नहीं मिला।
कृपया पहले कम से कम एक PDF से डेटा निकालें।</translation>
    </message>
    <message id="be_title">
        <source>Batch Data Viewer</source>
        <extracomment>Batch viewer window title</extracomment>
        <translation>बैच डेटा व्यूअर</translation>
    </message>
    <message id="be_tab_all">
        <source>ALL DOCUMENTS</source>
        <extracomment>Batch viewer: tab combining every document (capitals in the original)</extracomment>
        <translation>सभी दस्तावेज़</translation>
    </message>
    <message id="be_btn_download">
        <source>Download All (.xlsx)</source>
        <extracomment>Batch viewer: button that saves all documents into one .xlsx workbook</extracomment>
        <translation>सभी डाउनलोड करें (.xlsx)</translation>
    </message>
    <message id="be_mode">
        <source>Batch Mode</source>
        <extracomment>Batch viewer: label showing that rows of all loaded documents are shown together</extracomment>
        <translation>बैच मोड</translation>
    </message>
    <message id="be_copy_tooltip">
        <source>Copy with Styles (Excel Ready)</source>
        <extracomment>Batch viewer: tooltip of the copy button (copies the table with formatting for spreadsheets)</extracomment>
        <translation>फ़ॉर्मैटिंग के साथ कॉपी करें (Excel के लिए तैयार)</translation>
    </message>
    <message id="tut_wel_title">
        <source>Welcome to Tallyfold!</source>
        <extracomment>Welcome dialog title</extracomment>
        <translation>Tallyfold में आपका स्वागत है!</translation>
    </message>
    <message id="tut_wel_desc">
        <source>Want to see a quick guide on how to extract bank data like a Pro?</source>
        <extracomment>Welcome dialog text offering the guided tour</extracomment>
        <translation>क्या आप एक छोटी गाइड देखना चाहेंगे कि बैंक डेटा प्रो की तरह कैसे निकालें?</translation>
    </message>
    <message id="tut_skip">
        <source>No, Skip</source>
        <extracomment>Welcome dialog: button declining the tour</extracomment>
        <translation>नहीं, छोड़ें</translation>
    </message>
    <message id="tut_start">
        <source>Let's Go! 🚀</source>
        <extracomment>Welcome dialog: button starting the tour</extracomment>
        <translation>चलिए शुरू करें! 🚀</translation>
    </message>
    <message id="tut_step1_title">
        <source>1. Upload PDF</source>
        <extracomment>Tour step 1 title (points at the Upload PDF button)</extracomment>
        <translation>1. PDF अपलोड करें</translation>
    </message>
    <message id="tut_step1_desc">
        <source>Start here! Upload your Bank Statement PDF. Processed locally.</source>
        <extracomment>Tour step 1 text</extracomment>
        <translation>यहाँ से शुरू करें! अपना बैंक स्टेटमेंट PDF अपलोड करें। प्रोसेसिंग आपके कंप्यूटर पर ही होती है।</translation>
    </message>
    <message id="tut_step2_title">
        <source>2. Select Tool</source>
        <extracomment>Tour step 2 title (points at the Box Tool that draws zones)</extracomment>
        <translation>2. टूल चुनें</translation>
    </message>
    <message id="tut_step2_desc">
        <source>Use the Box Tool to draw rectangles around columns.</source>
        <extracomment>Tour step 2 text</extracomment>
        <translation>कॉलम के चारों ओर आयत बनाने के लिए ज़ोन टूल का उपयोग करें।</translation>
    </message>
    <message id="tut_step3_title">
        <source>3. Draw Zones</source>
        <extracomment>Tour step 3 title (points at the page canvas)</extracomment>
        <translation>3. ज़ोन बनाएँ</translation>
    </message>
    <message id="tut_step3_desc">
        <source>Draw boxes on the document. Use 'Auto-Snap' for magnetic precision.</source>
        <extracomment>Tour step 3 text; 'Auto-Snap' is the header toolbar toggle</extracomment>
        <translation>दस्तावेज़ पर ज़ोन बनाएँ। चुंबक जैसी सटीकता के लिए 'ऑटो स्नैप' का उपयोग करें।</translation>
    </message>
    <message id="tut_step4_title">
        <source>4. Extract Data</source>
        <extracomment>Tour step 4 title (points at the Extract Data button)</extracomment>
        <translation>4. डेटा निकालें</translation>
    </message>
    <message id="tut_step4_desc">
        <source>Click here to run the engine and convert boxes to data.</source>
        <extracomment>Tour step 4 text</extracomment>
        <translation>इंजन चलाने और ज़ोन को डेटा में बदलने के लिए यहाँ क्लिक करें।</translation>
    </message>
    <message id="tut_step5_title">
        <source>5. Export Results</source>
        <extracomment>Tour step 5 title (points at the preview panel)</extracomment>
        <translation>5. परिणाम एक्सपोर्ट करें</translation>
    </message>
    <message id="tut_step5_desc">
        <source>Review data here. Copy columns or download the full CSV.</source>
        <extracomment>Tour step 5 text</extracomment>
        <translation>यहाँ डेटा जाँचें। कॉलम कॉपी करें या पूरी CSV डाउनलोड करें।</translation>
    </message>
    <message id="tut_next">
        <source>Next →</source>
        <extracomment>Tour: button to the next step</extracomment>
        <translation>आगे →</translation>
    </message>
    <message id="tut_end">
        <source>End Tour</source>
        <extracomment>Tour: button on the last step that closes the tour</extracomment>
        <translation>टूर समाप्त करें</translation>
    </message>
    <message id="warn_large_title">
        <source>Large Document Detected</source>
        <extracomment>Notice title when a PDF with many pages is opened</extracomment>
        <translation>बड़ा दस्तावेज़ मिला</translation>
    </message>
    <message id="warn_large_desc">
        <source>This PDF has more than 70 pages. Processing everything at once might affect performance. We recommend extracting data in batches for a smoother experience.</source>
        <extracomment>Notice text when a PDF with many pages is opened</extracomment>
        <translation>इस PDF में 70 से ज़्यादा पृष्ठ हैं। सब कुछ एक साथ प्रोसेस करने से प्रदर्शन पर असर पड़ सकता है। बेहतर अनुभव के लिए हम डेटा को कई हिस्सों में निकालने की सलाह देते हैं।</translation>
    </message>
    <message id="btn_understood">
        <source>I Understand</source>
        <extracomment>Notice: button that closes the large-document notice</extracomment>
        <translation>समझ लिया</translation>
    </message>
    <message id="dz_only_pdf">
        <source>Only PDF files are supported.</source>
        <extracomment>Message when a dropped or chosen file is not a PDF</extracomment>
        <translation>केवल PDF फ़ाइलें समर्थित हैं।</translation>
    </message>
    <message id="perf_max_hit">
        <source>PDF limit reached ({n}). Increase it in Settings → Performance.</source>
        <extracomment>Message when opening another PDF would exceed the limit; {n} is the limit; Settings and Performance name the settings dialog and its section</extracomment>
        <translation>PDF की सीमा ({n}) पूरी हो गई है। इसे सेटिंग्स → प्रदर्शन में बढ़ाएँ।</translation>
    </message>
    <message id="cv_page_of">
        <source>Page {n} of {count}</source>
        <extracomment>Page toolbar, read by screen readers: the page shown; {n} is the page number, {count} the page count</extracomment>
        <translation>पृष्ठ {n} / {count}</translation>
    </message>
    <message id="cv_zoom_of">
        <source>Zoom {n} %</source>
        <extracomment>Page toolbar, read by screen readers: the zoom level; {n} is the percentage</extracomment>
        <translation>ज़ूम {n} %</translation>
    </message>
    <message id="ls_zone_name_of">
        <source>Name of zone {name}</source>
        <extracomment>Zones panel, read by screen readers: the name field of one zone; {name} is the zone's name</extracomment>
        <translation>ज़ोन {name} का नाम</translation>
    </message>
    <message id="ls_hard_crop">
        <source>Hard Crop</source>
        <extracomment>Zone list: accessible name of the toggle that makes a zone keep only the part of words inside it</extracomment>
        <translation>सख़्त कटाई</translation>
    </message>
    <message id="ls_hard_crop_tip">
        <source>Hard Crop (scissors)</source>
        <extracomment>Zone list: tooltip of the scissors toggle that makes a zone keep only the part of words inside it</extracomment>
        <translation>सख़्त कटाई (कैंची)</translation>
    </message>
    <message id="ls_remove_zone">
        <source>Remove zone</source>
        <extracomment>Zone list: the cross button that removes a zone</extracomment>
        <translation>ज़ोन हटाएँ</translation>
    </message>
    <message id="head_docs_tip">
        <source>Manage Documents</source>
        <extracomment>Header: tooltip and accessible name of the product name, which opens the documents drawer</extracomment>
        <translation>दस्तावेज़ प्रबंधित करें</translation>
    </message>
    <message id="head_settings">
        <source>Settings</source>
        <extracomment>Header: tooltip of the settings button; accessible name of the settings drawer</extracomment>
        <translation>सेटिंग्स</translation>
    </message>
    <message id="tool_snap_tip">
        <source>Fit new zones to the words they cover</source>
        <extracomment>Header: tooltip of the Auto Snap switch</extracomment>
        <translation>नए ज़ोन को उनमें आने वाले शब्दों पर फ़िट करें</translation>
    </message>
    <message id="tool_bounds_tip">
        <source>Outline every run of text on the page</source>
        <extracomment>Header: tooltip of the Show Text Bounds switch</extracomment>
        <translation>पृष्ठ के हर टेक्स्ट अंश के चारों ओर रेखा दिखाएँ</translation>
    </message>
    <message id="tool_bounds_short">
        <source>Bounds</source>
        <extracomment>Header: short label of the Show Text Bounds switch in a narrow window (one short word)</extracomment>
        <translation>सीमाएँ</translation>
    </message>
    <message id="mode_all_tip">
        <source>Extract every page</source>
        <extracomment>Header: tooltip of the All Pages mode</extracomment>
        <translation>हर पृष्ठ से डेटा निकालें</translation>
    </message>
    <message id="mode_curr_tip">
        <source>Extract the page shown</source>
        <extracomment>Header: tooltip of the Current mode</extracomment>
        <translation>दिखाए गए पृष्ठ से डेटा निकालें</translation>
    </message>
    <message id="btn_processing">
        <source>Processing...</source>
        <extracomment>Header: Extract Data button while the extraction runs</extracomment>
        <translation>प्रोसेस हो रहा है...</translation>
    </message>
    <message id="cv_toolbar">
        <source>Page toolbar</source>
        <extracomment>Page toolbar: accessible name of the toolbar</extracomment>
        <translation>पृष्ठ टूलबार</translation>
    </message>
    <message id="cv_zoom_out">
        <source>Zoom out</source>
        <extracomment>Page toolbar: tooltip of the zoom-out button</extracomment>
        <translation>ज़ूम आउट</translation>
    </message>
    <message id="cv_zoom_in">
        <source>Zoom in</source>
        <extracomment>Page toolbar: tooltip of the zoom-in button</extracomment>
        <translation>ज़ूम इन</translation>
    </message>
    <message id="cv_tool_select">
        <source>Select</source>
        <extracomment>Page toolbar: tooltip of the select tool</extracomment>
        <translation>चुनें</translation>
    </message>
    <message id="cv_tool_box">
        <source>Box Tool</source>
        <extracomment>Page toolbar: tooltip of the draw tool; the same name as in the hints (cv_empty_desc, tut_step2_desc)</extracomment>
        <translation>ज़ोन टूल</translation>
    </message>
    <message id="cv_tool_hand">
        <source>Hand</source>
        <extracomment>Page toolbar: tooltip of the hand tool, which moves the page</extracomment>
        <translation>हैंड टूल</translation>
    </message>
    <message id="cv_prev_page">
        <source>Previous page</source>
        <extracomment>Page toolbar: tooltip of the previous-page button</extracomment>
        <translation>पिछला पृष्ठ</translation>
    </message>
    <message id="cv_next_page">
        <source>Next page</source>
        <extracomment>Page toolbar: tooltip of the next-page button</extracomment>
        <translation>अगला पृष्ठ</translation>
    </message>
    <message id="cv_go_to_page">
        <source>Go to page</source>
        <extracomment>Page toolbar: tooltip of the button that opens the go-to-page field</extracomment>
        <translation>पृष्ठ पर जाएँ</translation>
    </message>
    <message id="cv_page_number">
        <source>Go to page number</source>
        <extracomment>Page toolbar: accessible name of the go-to-page field</extracomment>
        <translation>जाने के लिए पृष्ठ संख्या</translation>
    </message>
    <message id="cv_page_area">
        <source>Page area</source>
        <extracomment>Page canvas: accessible name of the scrollable page</extracomment>
        <translation>पृष्ठ दृश्य</translation>
    </message>
    <message id="cv_zone_overlay">
        <source>Zone overlay</source>
        <extracomment>Page canvas: accessible name of the layer that shows the zones</extracomment>
        <translation>ज़ोन परत</translation>
    </message>
    <message id="cv_resize_panel">
        <source>Resize panel</source>
        <extracomment>Window: accessible name of the handle between two panels</extracomment>
        <translation>पैनल का आकार बदलें</translation>
    </message>
    <message id="ls_save_tip">
        <source>Save these zones as a template</source>
        <extracomment>Zones panel: tooltip of the Save button</extracomment>
        <translation>इन ज़ोन को टेम्पलेट के रूप में सहेजें</translation>
    </message>
    <message id="ls_load_template">
        <source>Load Template</source>
        <extracomment>Zones panel: accessible name of the Load button</extracomment>
        <translation>टेम्पलेट लोड करें</translation>
    </message>
    <message id="ls_load_tip">
        <source>Load a template file</source>
        <extracomment>Zones panel: tooltip of the Load button</extracomment>
        <translation>टेम्पलेट फ़ाइल लोड करें</translation>
    </message>
    <message id="ls_cleanup">
        <source>Advanced Cleanup</source>
        <extracomment>Zones panel: the advanced clean-up button's tooltip and its dialog's title</extracomment>
        <translation>उन्नत सफ़ाई</translation>
    </message>
    <message id="ls_zone_of">
        <source>Zone {name}</source>
        <extracomment>Zones panel: accessible name of a zone's row; {name} is the zone's name</extracomment>
        <translation>ज़ोन “{name}”</translation>
    </message>
    <message id="tm_from_page">
        <source>From page</source>
        <extracomment>Page-range fields: accessible name of the first page field</extracomment>
        <translation>शुरुआती पृष्ठ</translation>
    </message>
    <message id="tm_to_page">
        <source>To page</source>
        <extracomment>Page-range fields: accessible name of the last page field</extracomment>
        <translation>अंतिम पृष्ठ</translation>
    </message>
    <message id="sm_placeholder">
        <source>my-bank-statement.json</source>
        <extracomment>Save Template dialog: example file name shown in the empty name field</extracomment>
        <translation>मेरा-बैंक-स्टेटमेंट.json</translation>
    </message>
    <message id="set_example_tip">
        <source>Show an example</source>
        <extracomment>Settings, extraction: tooltip of the help button beside Row Tolerance</extracomment>
        <translation>उदाहरण दिखाएँ</translation>
    </message>
    <message id="set_row_example">
        <source>Row tolerance example</source>
        <extracomment>Settings, extraction: accessible name of the Row Tolerance example</extracomment>
        <translation>पंक्ति टॉलरेंस का उदाहरण</translation>
    </message>
    <message id="set_example">
        <source>Example</source>
        <extracomment>Settings, extraction: title of the Row Tolerance example</extracomment>
        <translation>उदाहरण</translation>
    </message>
    <message id="set_close_example">
        <source>Close example</source>
        <extracomment>Settings, extraction: close button of the Row Tolerance example</extracomment>
        <translation>उदाहरण बंद करें</translation>
    </message>
    <message id="set_example_caption">
        <source>A wider tolerance joins pieces of one line into one row.</source>
        <extracomment>Settings, extraction: caption under the Row Tolerance example</extracomment>
        <translation>ज़्यादा टॉलरेंस एक ही पंक्ति के टुकड़ों को एक पंक्ति में जोड़ देता है।</translation>
    </message>
    <message id="set_example_page">
        <source>ON THE PAGE</source>
        <extracomment>Settings, extraction: caption over the page side of the Row Tolerance example</extracomment>
        <translation>पृष्ठ पर</translation>
    </message>
    <message id="set_example_result">
        <source>ROWS</source>
        <extracomment>Settings, extraction: caption over the result side of the Row Tolerance example</extracomment>
        <translation>पंक्तियाँ</translation>
    </message>
    <message id="set_example_tolerance">
        <source>tolerance {n}</source>
        <extracomment>Settings, extraction: the tolerance shown in the example; {n} is the value</extracomment>
        <translation>टॉलरेंस {n}</translation>
    </message>
    <message id="set_example_one_row">
        <source>1 row</source>
        <extracomment>Settings, extraction: the example's result, one row</extracomment>
        <translation>1 पंक्ति</translation>
    </message>
    <message id="set_example_rows">
        <source>{n} rows</source>
        <extracomment>Settings, extraction: the example's result, {n} rows (2 or more)</extracomment>
        <translation>{n} पंक्तियाँ</translation>
    </message>
    <message id="set_custom_color">
        <source>Custom:</source>
        <extracomment>Settings, page breaks: caption before the colour picker</extracomment>
        <translation>कस्टम:</translation>
    </message>
    <message id="set_pick_color">
        <source>Pick a colour</source>
        <extracomment>Settings, page breaks: tooltip of the colour picker</extracomment>
        <translation>रंग चुनें</translation>
    </message>
    <message id="set_custom_color_of">
        <source>Custom color {n}</source>
        <extracomment>Settings, page breaks: accessible name of the colour picker; {n} is the colour code</extracomment>
        <translation>कस्टम रंग {n}</translation>
    </message>
    <message id="set_break_color">
        <source>Page Break Color</source>
        <extracomment>Settings, page breaks: title of the colour dialog</extracomment>
        <translation>पृष्ठ विराम का रंग</translation>
    </message>
    <message id="pb_bg_col">
        <source>Background Color</source>
        <extracomment>Settings, page breaks: caption of the colours of the coloured row</extracomment>
        <translation>पृष्ठभूमि का रंग</translation>
    </message>
    <message id="pb_light_grey">
        <source>Light Grey</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>हल्का स्लेटी</translation>
    </message>
    <message id="pb_medium_grey">
        <source>Medium Grey</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>मध्यम स्लेटी</translation>
    </message>
    <message id="pb_dark_grey">
        <source>Dark Grey</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>गहरा स्लेटी</translation>
    </message>
    <message id="pb_blue">
        <source>Blue</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>नीला</translation>
    </message>
    <message id="pb_green">
        <source>Green</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>हरा</translation>
    </message>
    <message id="pb_red">
        <source>Red</source>
        <extracomment>Settings, page breaks: preset colour</extracomment>
        <translation>लाल</translation>
    </message>
    <message id="set_preset_color">
        <source>Preset color</source>
        <extracomment>Settings, page breaks: accessible name of a preset colour swatch</extracomment>
        <translation>पहले से तय रंग</translation>
    </message>
    <message id="set_selected">
        <source>Selected</source>
        <extracomment>Settings: accessible description of the chosen swatch or language</extracomment>
        <translation>चयनित</translation>
    </message>
    <message id="set_fewer_docs">
        <source>Fewer PDFs</source>
        <extracomment>Settings, performance: accessible name of the minus button of Max PDFs per Session</extracomment>
        <translation>कम PDF</translation>
    </message>
    <message id="set_more_docs">
        <source>More PDFs</source>
        <extracomment>Settings, performance: accessible name of the plus button of Max PDFs per Session</extracomment>
        <translation>ज़्यादा PDF</translation>
    </message>
    <message id="set_back">
        <source>Back</source>
        <extracomment>Settings: the back button of a settings view</extracomment>
        <translation>वापस</translation>
    </message>
    <message id="set_close">
        <source>Close settings</source>
        <extracomment>Settings: the drawer's close button</extracomment>
        <translation>सेटिंग्स बंद करें</translation>
    </message>
    <message id="rs_edit_desc">
        <source>Open the extracted rows in the data editor</source>
        <extracomment>Preview: accessible description of the Edit button</extracomment>
        <translation>निकाली गई पंक्तियों को डेटा संपादक में खोलें</translation>
    </message>
    <message id="rs_csv_desc">
        <source>Save the extracted rows as a CSV file</source>
        <extracomment>Preview: accessible description of the CSV button</extracomment>
        <translation>निकाली गई पंक्तियों को CSV फ़ाइल के रूप में सहेजें</translation>
    </message>
    <message id="rs_rows">
        <source>Extracted rows</source>
        <extracomment>Preview: accessible name of the table of rows</extracomment>
        <translation>निकाली गई पंक्तियाँ</translation>
    </message>
    <message id="rs_columns">
        <source>Columns</source>
        <extracomment>Preview: accessible name of the table's column headers</extracomment>
        <translation>कॉलम</translation>
    </message>
    <message id="rs_copy_column">
        <source>Copy Column</source>
        <extracomment>Preview: tooltip of a column header, which copies the column</extracomment>
        <translation>कॉलम कॉपी करें</translation>
    </message>
    <message id="ed_export">
        <source>Export / Open</source>
        <extracomment>Data editor: the export menu button</extracomment>
        <translation>एक्सपोर्ट / खोलें</translation>
    </message>
    <message id="ed_export_tip">
        <source>Export / Open In...</source>
        <extracomment>Data editor: tooltip of the export menu button</extracomment>
        <translation>एक्सपोर्ट करें / इसमें खोलें...</translation>
    </message>
    <message id="ed_delete_isolated">
        <source>Delete Isolated Rows</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>अलग-थलग पंक्तियाँ हटाएँ</translation>
    </message>
    <message id="ed_swap">
        <source>Swap . and ,</source>
        <extracomment>Data editor toolbar: tooltip of the button that swaps decimal points and commas</extracomment>
        <translation>. और , की अदला-बदली करें</translation>
    </message>
    <message id="ed_add_column">
        <source>Add New Column</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>नया कॉलम जोड़ें</translation>
    </message>
    <message id="ed_download_csv">
        <source>Download CSV</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>CSV डाउनलोड करें</translation>
    </message>
    <message id="ed_copy_all">
        <source>Copy All</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>सब कॉपी करें</translation>
    </message>
    <message id="ed_summary">
        <source>View Summary Report</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>सारांश रिपोर्ट देखें</translation>
    </message>
    <message id="ed_copy_selected">
        <source>Copy Selected</source>
        <extracomment>Data editor toolbar: tooltip</extracomment>
        <translation>चयनित कॉपी करें</translation>
    </message>
    <message id="ed_search">
        <source>Search</source>
        <extracomment>Data editor: accessible name of the search field</extracomment>
        <translation>खोजें</translation>
    </message>
    <message id="ed_replace_ph">
        <source>Replace...</source>
        <extracomment>Data editor: placeholder of the replace field</extracomment>
        <translation>इससे बदलें...</translation>
    </message>
    <message id="ed_replace">
        <source>Replace</source>
        <extracomment>Data editor: accessible name of the replace field</extracomment>
        <translation>बदलें</translation>
    </message>
    <message id="ed_sheet">
        <source>Spreadsheet</source>
        <extracomment>Data editor: accessible name of the grid</extracomment>
        <translation>स्प्रेडशीट</translation>
    </message>
    <message id="bm_none">
        <source>(None)</source>
        <extracomment>Balance dialog: the empty choice of a column list</extracomment>
        <translation>(कोई नहीं)</translation>
    </message>
    <message id="ocr_notice_name">
        <source>Scanned page</source>
        <extracomment>Accessible name of the band above a page that has no text layer (a scanned page)</extracomment>
        <translation>स्कैन किया गया पृष्ठ</translation>
    </message>
    <message id="ocr_no_text">
        <source>This page has no text layer; it looks like a scanned image.</source>
        <extracomment>Band above a page without a text layer</extracomment>
        <translation>इस पृष्ठ पर कोई टेक्स्ट लेयर नहीं है; यह स्कैन की गई छवि लगती है।</translation>
    </message>
    <message id="ocr_off">
        <source>Text recognition (OCR) is turned off in Settings.</source>
        <extracomment>Added after ocr_no_text when text recognition is turned off in the settings</extracomment>
        <translation>टेक्स्ट पहचान (OCR) सेटिंग्स में बंद है।</translation>
    </message>
    <message id="ocr_read_page">
        <source>Read this page with OCR</source>
        <extracomment>Button: read the shown scanned page with optical character recognition</extracomment>
        <translation>इस पृष्ठ को OCR से पढ़ें</translation>
    </message>
    <message id="ocr_reading">
        <source>Reading this page with OCR… %1%</source>
        <extracomment>Progress while the page is read; %1 is a whole number of percent, keep %1% as is</extracomment>
        <translation>इस पृष्ठ को OCR से पढ़ा जा रहा है… %1%</translation>
    </message>
    <message id="ocr_failed">
        <source>This page could not be read: %1</source>
        <extracomment>The page could not be read; %1 is the reason (in English)</extracomment>
        <translation>यह पृष्ठ पढ़ा नहीं जा सका: %1</translation>
    </message>
    <message id="ocr_try_again">
        <source>Try Again</source>
        <extracomment>Button after a failed read</extracomment>
        <translation>फिर से कोशिश करें</translation>
    </message>
    <message id="ocr_empty">
        <source>No words were found in this page's image.</source>
        <extracomment>The page image was read but no words were found</extracomment>
        <translation>इस पृष्ठ की छवि में कोई शब्द नहीं मिला।</translation>
    </message>
    <message id="ocr_progress">
        <source>Recognition progress</source>
        <extracomment>Accessible name of the progress bar of the page read</extracomment>
        <translation>पहचान की प्रगति</translation>
    </message>
    <message id="ocr_cancel">
        <source>Cancel</source>
        <extracomment>Button: stop reading the page</extracomment>
        <translation>रद्द करें</translation>
    </message>
    <message id="set_ocr">
        <source>Text Recognition (OCR)</source>
        <extracomment>Settings title of the text recognition choice</extracomment>
        <translation>टेक्स्ट पहचान (OCR)</translation>
    </message>
    <message id="set_ocr_desc">
        <source>Reads scanned pages that have no text layer.</source>
        <extracomment>Settings description under set_ocr</extracomment>
        <translation>बिना टेक्स्ट लेयर वाले स्कैन किए गए पृष्ठ पढ़ता है।</translation>
    </message>
    <message id="set_ocr_lang">
        <source>Recognition Language</source>
        <extracomment>Accessible name of the drop-down choosing the language pages are read in</extracomment>
        <translation>पहचान की भाषा</translation>
    </message>
    <message id="ocr_never">
        <source>Never</source>
        <extracomment>Choice: never read page images</extracomment>
        <translation>कभी नहीं</translation>
    </message>
    <message id="ocr_ask">
        <source>Ask for each page</source>
        <extracomment>Choice: offer to read each scanned page</extracomment>
        <translation>हर पृष्ठ के लिए पूछें</translation>
    </message>
    <message id="ocr_always">
        <source>Always</source>
        <extracomment>Choice: always read pages without text on their own</extracomment>
        <translation>हमेशा</translation>
    </message>
    <message id="prev_low_conf">
        <source>Read from the page image with low confidence (%1%). Please check it.</source>
        <extracomment>Tooltip of a data cell read from a scan with low confidence; %1 is whole percent, keep %1% as is</extracomment>
        <translation>पृष्ठ की छवि से कम विश्वसनीयता (%1%) के साथ पढ़ा गया। कृपया इसे जाँच लें।</translation>
    </message>
    <message id="chk_action">
        <source>Check against statement balance</source>
        <extracomment>Button in the Balance tab of the data editor</extracomment>
        <translation>स्टेटमेंट की शेष राशि से मिलान करें</translation>
    </message>
    <message id="chk_title">
        <source>Check Against Statement Balance</source>
        <extracomment>Title of the dialog (title case in English)</extracomment>
        <translation>स्टेटमेंट की शेष राशि से मिलान</translation>
    </message>
    <message id="chk_desc">
        <source>Every row must carry the balance on to the cent.</source>
        <extracomment>Line under the dialog title</extracomment>
        <translation>हर पंक्ति की शेष राशि आख़िरी पैसे तक मेल खानी चाहिए।</translation>
    </message>
    <message id="chk_lbl_balance">
        <source>Statement Balance Column</source>
        <extracomment>Label of the drop-down of the balance column the statement prints</extracomment>
        <translation>स्टेटमेंट की शेष राशि का कॉलम</translation>
    </message>
    <message id="chk_lbl_opening">
        <source>Opening Balance (optional)</source>
        <extracomment>Label of the opening balance field</extracomment>
        <translation>प्रारंभिक शेष राशि (वैकल्पिक)</translation>
    </message>
    <message id="chk_opening_hint">
        <source>From the first printed balance</source>
        <extracomment>Placeholder of the opening balance field: when empty, the check starts from the first balance printed</extracomment>
        <translation>पहली छपी शेष राशि से</translation>
    </message>
    <message id="chk_run">
        <source>Check</source>
        <extracomment>Button: run the check</extracomment>
        <translation>जाँचें</translation>
    </message>
    <message id="chk_close">
        <source>Close</source>
        <extracomment>Button: close the dialog</extracomment>
        <translation>बंद करें</translation>
    </message>
    <message id="chk_need_columns">
        <source>Choose the balance column and at least one of debit and credit.</source>
        <extracomment>Message when columns are missing</extracomment>
        <translation>शेष राशि का कॉलम और डेबिट या क्रेडिट में से कम से कम एक कॉलम चुनें।</translation>
    </message>
    <message id="chk_bad_opening">
        <source>The opening balance is not an amount.</source>
        <extracomment>Message when the opening balance is not a number</extracomment>
        <translation>प्रारंभिक शेष राशि कोई मान्य राशि नहीं है।</translation>
    </message>
    <message id="xlsx_cells_cut">
        <source>The file was saved, but some cells were longer than a spreadsheet cell holds and were cut to %1 characters: %2</source>
        <extracomment>Message after an Excel export in which long cells were cut; %1 is the cell limit, %2 names the cells</extracomment>
        <translation>फ़ाइल सहेजी गई, पर कुछ सेल स्प्रेडशीट सेल की क्षमता से लंबे थे और %1 वर्णों तक काट दिए गए: %2</translation>
    </message>
    <message id="chk_opening_too_large">
        <source>The opening balance is beyond the amounts read to the exact cent (at most %1).</source>
        <extracomment>Message when the opening balance typed is too large to read exactly; %1 is the largest amount read</extracomment>
        <translation>प्रारंभिक शेष राशि पैसे तक सटीक पढ़ी जाने वाली राशि से अधिक है (अधिकतम %1)।</translation>
    </message>
    <message id="chk_no_balance">
        <source>No row prints a balance in the chosen column; nothing could be checked.</source>
        <extracomment>Verdict when no row has a balance</extracomment>
        <translation>चुने गए कॉलम में किसी भी पंक्ति में शेष राशि छपी नहीं है; कुछ भी जाँचा नहीं जा सका।</translation>
    </message>
    <message id="chk_running_too_large">
        <source>At row %1 the running balance passes the largest amount read to the exact cent (%2); nothing more could be checked.</source>
        <extracomment>Verdict when the balance carried down grows too large; %1 is the row, %2 the largest amount read</extracomment>
        <translation>पंक्ति %1 पर चालू शेष राशि पैसे तक सटीक पढ़ी जाने वाली सबसे बड़ी राशि (%2) से आगे निकल जाती है; आगे कुछ भी जाँचा नहीं जा सका।</translation>
    </message>
    <message id="chk_amount_too_large">
        <source>Row %1 holds %2, beyond the amounts read to the exact cent (at most %3); nothing more could be checked.</source>
        <extracomment>Verdict when an amount is too large to read exactly; %1 is the row, %2 the cell's text, %3 the largest amount read</extracomment>
        <translation>पंक्ति %1 में %2 है, जो पैसे तक सटीक पढ़ी जाने वाली राशि से अधिक है (अधिकतम %3); आगे कुछ भी जाँचा नहीं जा सका।</translation>
    </message>
    <message id="chk_one_balance">
        <source>Only row %1 prints a balance in the chosen column; with nothing to compare it with, nothing was proved.</source>
        <extracomment>Verdict when just one row prints a balance; %1 is that row's number</extracomment>
        <translation>चुने गए कॉलम में केवल पंक्ति %1 में शेष राशि है; तुलना के लिए कुछ न होने से कुछ भी सिद्ध नहीं हुआ।</translation>
    </message>
    <message id="chk_breaks">
        <source>The balance breaks at row %1: expected %2, the statement prints %3. Rows reconciled before it: %4 of %5. Rows that break: %6.</source>
        <extracomment>Verdict: %1 row number, %2 expected amount, %3 amount printed, %4 and %5 counts of rows, %6 count of breaking rows. Keep every %N.</extracomment>
        <translation>पंक्ति %1 पर शेष राशि मेल नहीं खाती: अपेक्षित %2, स्टेटमेंट में %3 छपा है। इससे पहले मेल खाने वाली पंक्तियाँ: %5 में से %4। कुल बेमेल पंक्तियाँ: %6।</translation>
    </message>
    <message id="chk_holds">
        <source>The balance holds: every row reconciles with the statement (rows moving money: %1).</source>
        <extracomment>Verdict when everything adds up; %1 is a count of rows</extracomment>
        <translation>शेष राशि सही है: सभी पंक्तियाँ (%1) स्टेटमेंट से मेल खाती हैं।</translation>
    </message>
    <message id="chk_opening">
        <source>Opening balance: %1.</source>
        <extracomment>Added to the verdict; %1 is an amount</extracomment>
        <translation>प्रारंभिक शेष राशि: %1।</translation>
    </message>
    <message id="chk_closing">
        <source>Closing balance: %1.</source>
        <extracomment>Added to the verdict; %1 is an amount</extracomment>
        <translation>अंतिम शेष राशि: %1।</translation>
    </message>
    <message id="ocr_pages_no_text">
        <source>These pages have no text layer and gave no rows: %1.</source>
        <extracomment>Message after an extraction; %1 is a list of page numbers</extracomment>
        <translation>इन पृष्ठों में कोई टेक्स्ट परत नहीं है और इनसे कोई पंक्ति नहीं मिली: %1.</translation>
    </message>
    <message id="ocr_turn_on">
        <source>To read scanned pages, choose “Always” or “Ask for each page” under Text Recognition (OCR) in Settings.</source>
        <extracomment>Added to ocr_pages_no_text when text recognition is off; the quoted names are the choices and the setting's title</extracomment>
        <translation>स्कैन किए गए पृष्ठ पढ़ने के लिए, सेटिंग्स में टेक्स्ट पहचान (OCR) के अंतर्गत “हमेशा” या “हर पृष्ठ के लिए पूछें” चुनें।</translation>
    </message>
    <message id="ocr_read_hint">
        <source>Use “Read this page with OCR” above such a page, or choose “Always” under Text Recognition (OCR) in Settings.</source>
        <extracomment>Added to ocr_pages_no_text when the user is asked per page; quoted names are the button and a choice</extracomment>
        <translation>ऐसे पृष्ठ के ऊपर “इस पृष्ठ को OCR से पढ़ें” का उपयोग करें, या सेटिंग्स में टेक्स्ट पहचान (OCR) के अंतर्गत “हमेशा” चुनें।</translation>
    </message>
    <message id="ed_unsaved_question">
        <source>Save the changes you made in the editor before closing it?</source>
        <extracomment>Data editor: question when it is closed with unsaved edits</extracomment>
        <translation>बंद करने से पहले संपादक में किए गए बदलाव सहेजें?</translation>
    </message>
    <message id="ed_unsaved_save">
        <source>Save changes</source>
        <extracomment>Data editor: button of the unsaved-edits question that saves and closes</extracomment>
        <translation>बदलाव सहेजें</translation>
    </message>
    <message id="ed_unsaved_discard">
        <source>Discard</source>
        <extracomment>Data editor: button of the unsaved-edits question that closes without saving</extracomment>
        <translation>छोड़ दें</translation>
    </message>
    <message id="ed_unsaved_keep">
        <source>Keep editing</source>
        <extracomment>Data editor: button of the unsaved-edits question that goes back to the editor</extracomment>
        <translation>संपादन जारी रखें</translation>
    </message>
    <message id="field_clear">
        <source>Clear</source>
        <extracomment>Name of the small button inside a search field that empties it</extracomment>
        <translation>साफ़ करें</translation>
    </message>
    <message id="doc_remove_named">
        <source>Remove {name}</source>
        <extracomment>My Documents: the bin button of an entry; {name} is the document's name</extracomment>
        <translation>{name} हटाएँ</translation>
    </message>
    <message id="gr_menu">
        <source>Cell actions</source>
        <extracomment>Spreadsheet grid: accessible name of the context menu of cells and rows</extracomment>
        <translation>सेल क्रियाएँ</translation>
    </message>
    <message id="gr_copy">
        <source>Copy</source>
        <extracomment>Spreadsheet grid context menu: copy the selected cells</extracomment>
        <translation>कॉपी करें</translation>
    </message>
    <message id="gr_clear">
        <source>Clear Cells</source>
        <extracomment>Spreadsheet grid context menu: empty the selected cells</extracomment>
        <translation>सेल खाली करें</translation>
    </message>
    <message id="gr_insert_above">
        <source>Insert Row Above</source>
        <extracomment>Spreadsheet grid context menu: insert an empty row above</extracomment>
        <translation>ऊपर पंक्ति डालें</translation>
    </message>
    <message id="gr_insert_below">
        <source>Insert Row Below</source>
        <extracomment>Spreadsheet grid context menu: insert an empty row below</extracomment>
        <translation>नीचे पंक्ति डालें</translation>
    </message>
    <message id="gr_delete_rows">
        <source>Delete Rows</source>
        <extracomment>Spreadsheet grid context menu: delete the rows of the selected cells</extracomment>
        <translation>पंक्तियाँ हटाएँ</translation>
    </message>
    <message id="gr_merge_above">
        <source>Merge into Row Above</source>
        <extracomment>Spreadsheet grid context menu: join this row's texts onto the row above (a description over two lines)</extracomment>
        <translation>ऊपर की पंक्ति में मिलाएँ</translation>
    </message>
    <message id="ed_match_case">
        <source>Match case</source>
        <extracomment>Data editor search: toggle, upper and lower case must match</extracomment>
        <translation>अक्षरों का केस मिलाएँ</translation>
    </message>
    <message id="ed_whole_word">
        <source>Whole word</source>
        <extracomment>Data editor search: toggle, match only whole words or numbers</extracomment>
        <translation>पूरा शब्द</translation>
    </message>
    <message id="ed_replace_next">
        <source>Replace</source>
        <extracomment>Data editor search: button, replace the next match</extracomment>
        <translation>बदलें</translation>
    </message>
    <message id="ed_replace_all">
        <source>Replace All</source>
        <extracomment>Data editor search: button, replace every match</extracomment>
        <translation>सभी बदलें</translation>
    </message>
    <message id="ed_match_none">
        <source>No matches</source>
        <extracomment>Data editor search: count shown as the user types, none found</extracomment>
        <translation>कोई मिलान नहीं</translation>
    </message>
    <message id="ed_match_one">
        <source>1 match</source>
        <extracomment>Data editor search: count shown as the user types, one found</extracomment>
        <translation>1 मिलान</translation>
    </message>
    <message id="ed_match_many">
        <source>%1 matches</source>
        <extracomment>Data editor search: count shown as the user types; %1 is the number (2 or more)</extracomment>
        <translation>%1 मिलान</translation>
    </message>
    <message id="ed_no_matches">
        <source>No matches found.</source>
        <extracomment>Data editor search: message after a replace that found nothing</extracomment>
        <translation>कोई मिलान नहीं मिला।</translation>
    </message>
    <message id="ks_open">
        <source>Open PDF</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>PDF खोलें</translation>
    </message>
    <message id="ks_zoom_in">
        <source>Zoom In</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>ज़ूम इन</translation>
    </message>
    <message id="ks_zoom_out">
        <source>Zoom Out</source>
        <extracomment>Keyboard shortcuts dialog: action name</extracomment>
        <translation>ज़ूम आउट</translation>
    </message>
    <message id="ks_zoom_actual">
        <source>Actual Size</source>
        <extracomment>Keyboard shortcuts dialog: action name, zoom 100 %</extracomment>
        <translation>वास्तविक आकार</translation>
    </message>
    <message id="ks_fit_page">
        <source>Fit Page</source>
        <extracomment>Keyboard shortcuts dialog: action name, the whole page in view</extracomment>
        <translation>पूरा पृष्ठ</translation>
    </message>
    <message id="ks_fit_width">
        <source>Fit Width</source>
        <extracomment>Keyboard shortcuts dialog: action name, the page as wide as the view</extracomment>
        <translation>चौड़ाई में फ़िट</translation>
    </message>
    <message id="ks_find">
        <source>Search</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>खोजें</translation>
    </message>
    <message id="ks_replace">
        <source>Replace</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>बदलें</translation>
    </message>
    <message id="ks_insert_row">
        <source>Insert Row Above</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>ऊपर पंक्ति डालें</translation>
    </message>
    <message id="ks_delete_rows">
        <source>Delete Rows</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>पंक्तियाँ हटाएँ</translation>
    </message>
    <message id="ks_clear_cells">
        <source>Clear Cells</source>
        <extracomment>Keyboard shortcuts dialog: action name in the data editor</extracomment>
        <translation>सेल खाली करें</translation>
    </message>
    <message id="ks_sec_page">
        <source>Page View</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>पृष्ठ दृश्य</translation>
    </message>
    <message id="ks_sec_editor">
        <source>Data Editor</source>
        <extracomment>Keyboard shortcuts dialog: section heading</extracomment>
        <translation>डेटा संपादक</translation>
    </message>
    <message id="cv_fit_width">
        <source>Fit Width (Ctrl+2)</source>
        <extracomment>Page toolbar: tooltip of the button that makes the page as wide as the view</extracomment>
        <translation>चौड़ाई में फ़िट (Ctrl+2)</translation>
    </message>
    <message id="cv_fit_page">
        <source>Fit Page (Ctrl+1)</source>
        <extracomment>Page toolbar: tooltip of the button that shows the whole page</extracomment>
        <translation>पूरा पृष्ठ (Ctrl+1)</translation>
    </message>
</context>
</TS>
