/*
 * Turns a 16-bit record code into a printable name by binary search over a constant table. The
 * table is built at compile time and nothing here changes at run time, so calls don't depend on
 * one another. The views handed out point at string literals, which live as long as the program. A
 * code missing from the table gives an empty view, not an error, which leaves the wording for
 * unknown records to the caller.
 */
#include "XlsRecordNames.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace xlsdump {

namespace {

// Sorted by code, for the binary search below.
constexpr std::pair<std::uint16_t, std::string_view> Names[] = {
    {0x0006, "FORMULA"},      {0x000A, "EOF"},           {0x000C, "CALCCOUNT"},     {0x000D, "CALCMODE"},
    {0x000E, "PRECISION"},    {0x000F, "REFMODE"},       {0x0010, "DELTA"},         {0x0011, "ITERATION"},
    {0x0012, "PROTECT"},      {0x0013, "PASSWORD"},      {0x0014, "HEADER"},        {0x0015, "FOOTER"},
    {0x0017, "EXTERNSHEET"},  {0x0018, "NAME"},          {0x0019, "WINDOWPROTECT"}, {0x001A, "VERTICALPAGEBREAKS"},
    {0x001B, "HORIZONTALPAGEBREAKS"}, {0x001C, "NOTE"},  {0x001D, "SELECTION"},     {0x0022, "DATEMODE"},
    {0x0023, "EXTERNNAME"},   {0x0026, "LEFTMARGIN"},    {0x0027, "RIGHTMARGIN"},   {0x0028, "TOPMARGIN"},
    {0x0029, "BOTTOMMARGIN"}, {0x002A, "PRINTHEADERS"},  {0x002B, "PRINTGRIDLINES"}, {0x002F, "FILEPASS"},
    {0x0031, "FONT"},         {0x003C, "CONTINUE"},      {0x003D, "WINDOW1"},       {0x0040, "BACKUP"},
    {0x0041, "PANE"},         {0x0042, "CODEPAGE"},      {0x004D, "PLS"},           {0x0050, "DCON"},
    {0x0051, "DCONREF"},      {0x0052, "DCONNAME"},      {0x0055, "DEFCOLWIDTH"},   {0x0059, "XCT"},
    {0x005A, "CRN"},          {0x005B, "FILESHARING"},   {0x005C, "WRITEACCESS"},   {0x005D, "OBJ"},
    {0x005E, "UNCALCED"},     {0x005F, "SAVERECALC"},    {0x0063, "OBJPROTECT"},    {0x007D, "COLINFO"},
    {0x0080, "GUTS"},         {0x0081, "WSBOOL"},        {0x0082, "GRIDSET"},       {0x0083, "HCENTER"},
    {0x0084, "VCENTER"},      {0x0085, "BOUNDSHEET"},    {0x0086, "WRITEPROT"},     {0x008C, "COUNTRY"},
    {0x008D, "HIDEOBJ"},      {0x0090, "SORT"},          {0x0092, "PALETTE"},       {0x0099, "STANDARDWIDTH"},
    {0x009B, "FILTERMODE"},   {0x009C, "FNGROUPCOUNT"},  {0x009D, "AUTOFILTERINFO"}, {0x009E, "AUTOFILTER"},
    {0x00A0, "SCL"},          {0x00A1, "SETUP"},         {0x00BD, "MULRK"},         {0x00BE, "MULBLANK"},
    {0x00C1, "MMS"},          {0x00D6, "RSTRING"},       {0x00D7, "DBCELL"},        {0x00DA, "BOOKBOOL"},
    {0x00DD, "SCENPROTECT"},  {0x00E0, "XF"},            {0x00E1, "INTERFACEHDR"},  {0x00E2, "INTERFACEEND"},
    {0x00E5, "MERGEDCELLS"},  {0x00E9, "BITMAP"},        {0x00EB, "MSODRAWINGGROUP"}, {0x00EC, "MSODRAWING"},
    {0x00ED, "MSODRAWINGSELECTION"}, {0x00EF, "PHONETIC"}, {0x00FC, "SST"},         {0x00FD, "LABELSST"},
    {0x00FF, "EXTSST"},       {0x013D, "TABID"},         {0x015F, "LABELRANGES"},   {0x0160, "USESELFS"},
    {0x0161, "DSF"},          {0x01AE, "SUPBOOK"},       {0x01AF, "PROT4REV"},      {0x01B0, "CONDFMT"},
    {0x01B1, "CF"},           {0x01B2, "DVAL"},          {0x01B6, "TXO"},           {0x01B7, "REFRESHALL"},
    {0x01B8, "HLINK"},        {0x01BC, "PASSWORDREV4"},  {0x01BE, "DV"},            {0x01C0, "EXCEL9FILE"},
    {0x01C1, "RECALCID"},     {0x0200, "DIMENSIONS"},    {0x0201, "BLANK"},         {0x0203, "NUMBER"},
    {0x0204, "LABEL"},        {0x0205, "BOOLERR"},       {0x0207, "STRING"},        {0x0208, "ROW"},
    {0x020B, "INDEX"},        {0x0218, "NAME"},          {0x0221, "ARRAY"},         {0x0225, "DEFAULTROWHEIGHT"},
    {0x0236, "TABLE"},        {0x023E, "WINDOW2"},       {0x027E, "RK"},            {0x0293, "STYLE"},
    {0x041E, "FORMAT"},       {0x04BC, "SHRFMLA"},       {0x0800, "HLINKTOOLTIP"},  {0x0809, "BOF"},
    {0x0867, "FEATHEADR"},    {0x088C, "COMPAT12"},      {0x0892, "STYLEEXT"},
};

} // namespace

// Names are not unique: 0x0018 and 0x0218 both give "NAME", so a listing that must tell them apart
// has to show the code as well.
std::string_view RecordName(std::uint16_t Id)
{
    // Checked while compiling, so an entry added out of order stops the build instead of making
    // lookups miss. Pairs compare by code first and by name second.
    static_assert(std::is_sorted(std::begin(Names), std::end(Names)), "the table is searched by code");
    // Finds the first entry whose code is not below Id. For 0x0809 that is the "BOF" entry itself;
    // for 0x0007, which is not listed, it is 0x000A, the next higher code.
    const auto found = std::lower_bound(std::begin(Names), std::end(Names), Id,
                                        [](const auto& Entry, std::uint16_t Code) { return Entry.first < Code; });
    // The end test has to come first, since a code above 0x0892 leaves nothing to dereference. The
    // equality test then turns away a neighbour such as 0x000A found for 0x0007.
    return found != std::end(Names) && found->first == Id ? found->second : std::string_view();
}

} // namespace xlsdump
