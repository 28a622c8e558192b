/*
 * Generates a repeatable sample tax year from one SplitMix64 with a fixed seed. First, parcels are
 * laid out in map order and about one in a hundred is marked exempt. Then each parcel draws, in
 * turn, a land use, an owner, a description with a mailing address, and an exclusion. Finally,
 * bills are numbered by owner name, and each row is written into TCMaster through RowWriter.
 * Parcel text lives in fixed-size Text buffers that throw DbError when a value outgrows its
 * column. Every draw comes from the same generator in a fixed order, so adding, removing or
 * reordering a draw changes every parcel after it.
 */
#include "samplebills.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>
#include <QString>
#include <QStringList>
#include "samplerandom.h"
#include "sampleyear.h"
#include "samplewriter.h"

namespace sampledb {

namespace {

// A fixed seed means two runs with the same bill count draw identical parcels.
const std::uint64_t kSeed = 0x0572A9E15C011EC7ULL;

const char *const kSurnames[] = {
    "SMITH", "MILLER", "BROWN", "SHOEMAKER", "HOLLOWAY", "KELLER", "ZIMMERMAN", "HOSTETTER",
    "WEAVER", "STAUFFER", "MARTIN", "HERR", "LANDIS", "GARBER", "KAUFFMAN", "WENGER",
    "SNYDER", "RHOADS", "BRENNEMAN", "SHANK", "EBERLY", "HESS", "MUSSER", "FRY",
    "JOHNSON", "WILLIAMS", "JONES", "DAVIS", "WILSON", "ANDERSON", "THOMPSON", "MOORE",
    "TAYLOR", "JACKSON", "WHITE", "HARRIS", "CLARK", "LEWIS", "ROBINSON", "WALKER",
    "YOUNG", "ALLEN", "KING", "WRIGHT", "SCOTT", "GREEN", "BAKER", "ADAMS",
    "NELSON", "HILL", "CAMPBELL", "MITCHELL", "ROBERTS", "CARTER", "PHILLIPS", "EVANS",
    "TURNER", "PARKER", "COLLINS", "EDWARDS", "STEWART", "MORRIS", "MURPHY", "COOK",
    "ROGERS", "MORGAN", "COOPER", "PETERSON", "REED", "BAILEY", "KELLY", "HOWARD",
    "KOWALSKI", "NOVAK", "WISNIEWSKI", "RUSSO", "ROMANO", "DEANGELIS", "SCHMIDT", "WAGNER",
    "BECKER", "HOFFMAN", "SCHAEFFER", "KLINE", "YODER", "STOLTZFUS", "BEILER", "LAPP",
    "O'NEIL", "O'BRIEN", "O'CONNOR", "D'AMICO", "O'DONNELL", "MC CARTHY", "VAN HORN", "DE LA CRUZ",
};
const char *const kMaleNames[] = {
    "JOHN", "ROBERT", "WILLIAM", "JAMES", "RICHARD", "DAVID", "CHARLES", "THOMAS", "DONALD",
    "GEORGE", "KENNETH", "STEVEN", "EDWARD", "BRIAN", "RONALD", "ANTHONY", "KEVIN", "JASON",
    "MATTHEW", "GARY", "TIMOTHY", "JOSE", "LARRY", "JEFFREY", "FRANK", "SCOTT", "ERIC",
    "AMOS", "LEVI", "ELAM", "HAROLD", "WALTER", "RAYMOND", "DENNIS", "GLENN", "DALE",
};
const char *const kFemaleNames[] = {
    "MARY", "PATRICIA", "LINDA", "BARBARA", "ELIZABETH", "JENNIFER", "MARIA", "SUSAN",
    "MARGARET", "DOROTHY", "LISA", "NANCY", "KAREN", "BETTY", "HELEN", "SANDRA", "DONNA",
    "CAROL", "RUTH", "SHARON", "MICHELLE", "LAURA", "SARAH", "KIMBERLY", "DEBORAH", "JESSICA",
    "SHIRLEY", "CYNTHIA", "ANGELA", "MELISSA", "ANNA", "REBECCA", "KATIE", "SUSIE", "JOAN",
};
// The empty last entry means no middle initial; personName checks for it.
const char *const kInitials[] = {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M",
                                 "N", "P", "R", "S", "T", "W", ""};
const char *const kStreets[] = {
    "ORCHARD LN", "MAPLE AVE", "ELM RD", "CREEK RD", "VALLEY VIEW DR", "PELLISFORD PIKE",
    "OLD MILL RD", "SCHOOLHOUSE RD", "CHURCH ST", "MAIN ST", "HILLSIDE DR", "FOX RUN",
    "MEADOW LN", "CEDAR CT", "WALNUT ST", "SPRING GARDEN DR", "QUAKER RIDGE RD", "STONY BROOK LN",
    "HOLLOW RD", "RIDGE RD", "BRIDGE ST", "FARM LN", "LINCOLN HWY", "WILLOW WAY", "CHESTNUT ST",
};
const char *const kBusinessWords[] = {
    "ORCHARD VIEW", "ELM VALLEY", "KEYSTONE", "PELLISFORD", "CREEKSIDE", "RIDGEWAY", "LINCOLN",
    "SUSQUEHANNA", "BLUE MOUNTAIN", "HERITAGE", "MILLSTREAM", "CUMBERLAND", "STONEBRIDGE",
};
const char *const kBusinessKinds[] = {"PROPERTIES LLC", "REALTY INC", "ASSOCIATES LP", "HOLDINGS LLC",
                                      "DEVELOPMENT CORP", "PARTNERS"};

struct Place {
    const char *city;
    const char *zip;
};
// Owners living in the township get its post office; the rest are spread over the state.
const Place kHome[] = {{"PELLISFORD", "17055"}, {"PELLISFORD", "17055"}, {"PELLISFORD", "17055"},
                       {"ELM GROVE", "17056"}};
const Place kAway[] = {
    {"HARRISBURG", "17109"}, {"CAMP HILL", "17011"}, {"MECHANICSBURG", "17050"}, {"CARLISLE", "17013"},
    {"LANCASTER", "17601"}, {"YORK", "17403"}, {"READING", "19606"}, {"PHILADELPHIA", "19103"},
    {"PITTSBURGH", "15213"}, {"STATE COLLEGE", "16801"}, {"ALLENTOWN", "18104"}, {"SCRANTON", "18503"},
    {"ERIE", "16505"}, {"NEW CUMBERLAND", "17070"}, {"SHIPPENSBURG", "17257"}, {"CHAMBERSBURG", "17201"},
    {"GETTYSBURG", "17325"}, {"HERSHEY", "17033"}, {"LEBANON", "17042"}, {"KING OF PRUSSIA", "19406"},
    {"MOUNT HOLLY SPRINGS", "17065"}, {"PELLISFORD CREEK VALLEY HEIGHTS EST", "17057"},
};
const int kLongCity = static_cast<int>(std::size(kAway)) - 1; // the 35-character city

// Land uses of taxable parcels with their weight (per thousand) and value ranges
// in hundreds of dollars, acreage in thousandths.
struct Use {
    const char *code;
    int weight;
    int landLo, landHi, imprLo, imprHi;
    int acresLo, acresHi;
    const char *const *improvements;
    // improvementCount bounds the draw from improvements. Use 210 passes 1 for kVacant, so only
    // its first text can be drawn.
    int improvementCount;
};
const char *const kHouse[] = {"2 STY FRAME DWLG & DET GAR", "1 STY BRICK RANCHER", "2 STY BRICK DWLG & ATT GAR",
                              "SPLIT LEVEL DWLG", "1 1/2 STY STONE DWLG", "BI-LEVEL DWLG & POOL"};
const char *const kDouble[] = {"2 STY FRAME DUPLEX", "2 STY BRICK TWIN DWLG"};
const char *const kMobile[] = {"MOBILE HOME & SHED", "DOUBLEWIDE MOBILE HOME"};
const char *const kApartments[] = {"APARTMENT BLDG 12 UNITS", "GARDEN APARTMENTS 24 UNITS"};
const char *const kVacant[] = {"VACANT LAND", "WOODLAND"};
const char *const kCommercial[] = {"STORE & OFFICE BLDG", "RESTAURANT", "SERVICE STATION", "BANK BRANCH"};
const char *const kIndustrial[] = {"WAREHOUSE", "MACHINE SHOP & OFFICE"};
const char *const kFarm[] = {"FARM DWLG BANK BARN & SHEDS", "FARM DWLG & POULTRY HOUSES", "DAIRY FARM"};
const char *const kUtility[] = {"ELECTRIC SUBSTATION", "CELL TOWER SITE"};
const Use kUses[] = {
    {"100", 640, 200, 600, 600, 2800, 150, 2500, kHouse, 6},
    {"101", 50, 200, 500, 800, 2000, 150, 800, kDouble, 2},
    {"102", 50, 100, 300, 150, 600, 200, 1500, kMobile, 2},
    {"103", 10, 400, 1200, 3000, 9000, 1000, 5000, kApartments, 2},
    {"110", 80, 80, 500, 0, 0, 250, 5000, kVacant, 2},
    {"200", 50, 500, 2000, 1500, 12000, 300, 4000, kCommercial, 4},
    {"210", 10, 300, 1500, 0, 0, 500, 8000, kVacant, 1},
    {"300", 10, 1000, 4000, 3000, 20000, 2000, 30000, kIndustrial, 2},
    {"400", 60, 600, 3000, 800, 3500, 10000, 150000, kFarm, 3},
    {"410", 30, 200, 2000, 0, 0, 5000, 120000, kVacant, 2},
    {"600", 10, 100, 600, 200, 2000, 500, 3000, kUtility, 2},
};
const char *const kChurch[] = {"CHURCH & PARSONAGE", "CHAPEL & CEMETERY"};
const char *const kGovernment[] = {"TOWNSHIP BUILDING", "FIRE STATION", "PARK"};
const char *const kSchoolBldg[] = {"ELEMENTARY SCHOOL", "BUS GARAGE"};
// Exempt uses are drawn with equal chance in writeBills, not by weight.
const Use kExemptUses[] = {
    {"500", 1, 200, 1500, 1000, 9000, 500, 5000, kChurch, 2},
    {"510", 1, 100, 1500, 500, 6000, 500, 20000, kGovernment, 3},
    {"520", 1, 500, 3000, 5000, 20000, 5000, 40000, kSchoolBldg, 2},
};
const char *const kChurchOwners[] = {"ST JOHN'S LUTHERAN CHURCH", "ELM GROVE MENNONITE CONGREGATION",
                                     "OUR LADY OF PEACE PARISH", "PELLISFORD UNITED METHODIST CHURCH"};

// A parcel's text kept in place, ASCII and at most N characters: a whole
// year of parcels is made without an allocation per text.
template <int N>
class Text {
public:
    Text() = default;
    // This constructor is implicit, so string literals convert directly to Text wherever one is
    // expected.
    Text(const char *s) { append(s); }
    Text &operator=(const char *s)
    {
        // Clearing first makes assignment replace the old text instead of appending to it.
        size_ = 0;
        text_[0] = 0;
        return append(s);
    }
    template <int M>
    Text &append(const Text<M> &t) { return append(t.c_str()); }
    Text &append(const char *s)
    {
        while (*s) append(*s++);
        return *this;
    }
    Text &append(char c)
    {
        // size_ is an unsigned char, so N must stay below 256. Every check here is against N.
        if (size_ >= N) throw DbError("A sample text is longer than its column");
        text_[size_++] = c;
        text_[size_] = 0;
        return *this;
    }
    // `value` (not negative) in decimal, padded on the left with `fill` to `width`.
    Text &number(qint64 value, int width = 0, char fill = '0')
    {
        char digits[24];
        int n = 0;
        // The do-while writes at least one digit, so 0 gives "0". Digits are collected backwards
        // and then written in reverse: number(7, 3) gives "007".
        do digits[n++] = char('0' + value % 10); while ((value /= 10) > 0);
        for (int i = n; i < width; ++i) append(fill);
        while (n > 0) append(digits[--n]);
        return *this;
    }
    bool isEmpty() const { return size_ == 0; }
    const char *c_str() const { return text_; }
    std::string_view view() const { return {text_, size_}; }

private:
    // The extra byte keeps a terminating NUL after the text, so c_str is always terminated.
    char text_[N + 1] = {};
    unsigned char size_ = 0;
};
using Name = Text<50>;
using Line = Text<24>; // a street address, a post-office box, a lot's size

struct Parcel {
    Name name, coOwner;
    Line addr1, addr2, desc1, desc3;
    Text<6> control;
    Text<5> billNo, map5, zip2;
    Text<3> map4;
    Text<10> acreage;
    const char *city = "", *zip = "", *desc2 = "";
    int deedBook = 0, deedPage = 0, mortgageCo = 0; // 0: no mortgage company
    const Use *use = nullptr;
    qint64 land = 0, impr = 0;
    // Homestead and farmstead exclusions, in assessed dollars.
    int hs = 0, fs = 0;
    bool exempt = false;
};

// Surname first, then a given name and an optional initial. One possible result is "SMITH MARY A".
Name personName(SplitMix64 &rng, const char *surname, bool female)
{
    Name n(surname);
    n.append(' ').append(female ? rng.pick(kFemaleNames) : rng.pick(kMaleNames));
    const char *initial = rng.pick(kInitials);
    if (*initial) n.append(' ').append(initial);
    return n;
}

Text<10> acres(qint64 thousandths)
{
    Text<10> t;
    // acres(2500) gives "2.500", and acres(150) gives "0.150". The fractional part is padded to
    // three digits.
    t.number(thousandths / 1000).append('.').number(thousandths % 1000, 3);
    return t;
}

bool isCode(const Parcel &p, const char *code) { return std::strcmp(p.use->code, code) == 0; }

// Exempt parcels take a name from their use. Use 600 gets a fixed utility owner. Business uses
// always get a business name, and other taxable parcels get one 3% of the time. The rest split as
// 55% couples, 35% single owners, 5% estates and 5% family trusts.
void nameOwner(SplitMix64 &rng, Parcel &p)
{
    if (p.exempt) {
        if (isCode(p, "500")) p.name = rng.pick(kChurchOwners);
        else if (isCode(p, "510")) p.name = "ELM TOWNSHIP";
        else p.name = "PELLISFORD AREA SCHOOL DISTRICT";
        return;
    }
    const bool business = isCode(p, "103") || isCode(p, "200") || isCode(p, "210") || isCode(p, "300");
    if (isCode(p, "600")) {
        p.name = "KEYSTONE POWER & LIGHT CO";
        p.coOwner = "ATTN: PROPERTY TAX DEPT";
        return;
    }
    // percent(3) is drawn only for non-business uses, because the || stops at the first true
    // operand.
    if (business || rng.percent(3)) {
        const char *kind = rng.pick(kBusinessKinds);
        p.name = rng.pick(kBusinessWords);
        p.name.append(' ').append(kind);
        return;
    }
    const char *surname = rng.pick(kSurnames);
    const int kind = static_cast<int>(rng.below(100));
    if (kind < 55) {
        p.name = personName(rng, surname, false);
        p.coOwner = personName(rng, surname, true);
    } else if (kind < 90) {
        // A single owner is a woman 45% of the time.
        p.name = personName(rng, surname, rng.percent(45));
    } else if (kind < 95) {
        p.name = personName(rng, surname, rng.percent(50));
        p.name.append(" ESTATE");
        const bool female = rng.percent(50);
        p.coOwner = "C/O ";
        // The executor's surname is drawn afresh, so it can differ from the estate's.
        p.coOwner.append(personName(rng, rng.pick(kSurnames), female)).append(" EXECUTOR");
    } else {
        p.name = surname;
        p.name.append(" FAMILY TRUST");
        p.coOwner = "C/O PELLISFORD NATIONAL BANK TRUSTEE";
    }
}

// A house number and a street.
Line streetAddress(SplitMix64 &rng)
{
    Line a;
    a.number(rng.between(1, 2999)).append(' ').append(rng.pick(kStreets));
    return a;
}

void address(SplitMix64 &rng, Parcel &p, const Line &location)
{
    // The home place is drawn for every parcel, even one then moved away, so each parcel makes the
    // same draws up to this point.
    const Place *place = &kHome[rng.below(std::size(kHome))];
    if (rng.percent(18)) {
        place = &kAway[rng.below(std::size(kAway))];
        p.addr1 = streetAddress(rng);
    } else {
        p.addr1 = location;
    }
    // A PO box moves the street line down to addr2. Otherwise, 4% get an apartment line such as
    // "APT 3B".
    if (rng.percent(5)) {
        p.addr2 = p.addr1;
        p.addr1 = "PO BOX ";
        p.addr1.number(rng.between(1, 1999));
    } else if (rng.percent(4)) {
        p.addr2 = "APT ";
        p.addr2.number(rng.between(1, 4)).append(char('A' + rng.below(4)));
    }
    p.city = place->city;
    p.zip = place->zip;
    // The four-digit extension is zero-padded: 42 becomes "0042".
    if (rng.percent(60)) p.zip2.number(rng.between(1, 9899), 4);
}

// Walks the cumulative weights. For w = 700: 700 is past 640, leaving 60, and 60 is past 50,
// leaving 10. Then 10 is below 50, so the use is "102". The weights sum to 1000, so the fallback
// after the loop is not reached.
const Use &drawUse(SplitMix64 &rng)
{
    int w = static_cast<int>(rng.below(1000));
    for (const Use &u : kUses) {
        if (w < u.weight) return u;
        w -= u.weight;
    }
    return kUses[0];
}

void describe(SplitMix64 &rng, Parcel &p)
{
    const Use &u = *p.use;
    const Line location = streetAddress(rng);
    p.land = rng.between(u.landLo, u.landHi) * 100;
    // No improvement draw is made for uses without one, so those parcels take one draw fewer.
    p.impr = u.imprHi == 0 ? 0 : rng.between(u.imprLo, u.imprHi) * 100;
    const qint64 acreage = rng.between(u.acresLo, u.acresHi);
    p.acreage = acres(acreage);
    p.desc1 = location;
    p.desc2 = u.improvements[rng.below(static_cast<std::uint64_t>(u.improvementCount))];
    // Parcels under one acre get lot dimensions, such as "LOT 80 X 150 FT". Larger parcels reuse
    // the acreage text, such as "2.500 ACRES".
    if (acreage < 1000) {
        p.desc3 = "LOT ";
        p.desc3.number(rng.between(5, 15) * 10).append(" X ");
        p.desc3.number(rng.between(10, 30) * 10).append(" FT");
    } else {
        p.desc3.append(p.acreage).append(" ACRES");
    }
    p.deedBook = int(rng.between(800, 2650));
    p.deedPage = int(rng.between(1, 1200));
    // Only taxable residential uses, those with a code starting with 1, can carry a mortgage
    // company, at 22%. Zero is written as an empty text.
    if (!p.exempt && p.use->code[0] == '1' && rng.percent(22)) p.mortgageCo = int(rng.between(101, 140));
    address(rng, p, location);
}

// Act 1 exclusions for about one bill in ten: homes, and farms with their farmstead.
void exclusion(SplitMix64 &rng, Parcel &p, const SampleRates &r)
{
    if (p.exempt || !(isCode(p, "100") || isCode(p, "101") || isCode(p, "102") || isCode(p, "400"))
        || !rng.percent(13))
        return;
    const qint64 total = p.land + p.impr;
    // The homestead part is capped at the total assessment, and the farmstead part at what remains
    // after it. So hs + fs never exceeds the total, and the school face net of them cannot go
    // below zero.
    p.hs = static_cast<int>(std::min<qint64>(r.hsExclusion, total));
    if (isCode(p, "400")) p.fs = static_cast<int>(std::min<qint64>(r.fsExclusion, total - p.hs));
}

struct Part {
    Money face, disc, pen;
};

// The face comes from the assessment and millage; the discount and penalty totals are then derived
// from that face.
Part part(qint64 assessed, qint64 mills, qint64 discount, qint64 penalty)
{
    const Money f = faceAmount(assessed, mills);
    return {f, discountTotal(f, discount), penaltyTotal(f, penalty)};
}

Part fromFace(Money f, qint64 discount, qint64 penalty)
{
    return {f, discountTotal(f, discount), penaltyTotal(f, penalty)};
}


// A number as text, or nothing for 0.
Text<6> numberText(int n)
{
    // Zero gives an empty text, so a missing deed or mortgage company is written as a blank.
    Text<6> t;
    if (n) t.number(n);
    return t;
}

// Binds one bill straight into the insert, value by value.
void writeMaster(RowWriter &v, const Parcel &p, const SampleRates &r, Edition edition)
{
    const qint64 total = p.land + p.impr;
    // The map parts at their full widths, 5, 3 and 5, as the searches compare
    // them: the district's section in full, a lot without a letter ends in
    // a blank. The joined map number is the three parts run together.
    Text<5> map5(p.map5.c_str());
    while (map5.view().size() < 5) map5.append(' ');
    // Text<13> holds kMap3 plus 3 and 5 characters, leaving room for at most five in kMap3.
    Text<13> map(kMap3);
    map.append(p.map4).append(map5);
    // Text<12> holds the district, two dashes, 3 and up to 5 characters, leaving room for at most
    // two in kDistrict.
    Text<12> mapRef(kDistrict);
    mapRef.append('-').append(p.map4).append('-').append(p.map5);
    // Each value fills the next column of masterColumns, in the same order. Adding or moving a
    // column means changing both together.
    v << kDistrict << kWard << p.control.c_str() << p.billNo.c_str() << p.name.c_str() << map.c_str() << kMap3
      << p.map4.c_str() << map5.c_str() << p.coOwner.c_str() << p.addr1.c_str() << p.addr2.c_str() << p.city << "PA"
      << p.zip << p.zip2.c_str() << p.desc1.c_str() << p.desc2 << p.desc3.c_str() << p.acreage.c_str()
      << p.use->code << landUseDescription(p.use->code) << "" << p.land << p.impr << total
      << static_cast<double>(p.land) << static_cast<double>(p.impr) << numberText(p.deedBook).c_str()
      << numberText(p.deedPage).c_str();

    // Exempt bills skip the block below, so every part and installment keeps its default value.
    Part parts[9];
    Part exc;
    Money installment[3], penInstallment[3];
    if (!p.exempt) {
        // County, library and county special share the county discount and penalty. The township
        // and its specials share the township's; the two school parts share the school's.
        parts[0] = part(total, r.countyMills, r.countyDiscount, r.countyPenalty);
        parts[1] = part(total, r.libraryMills, r.countyDiscount, r.countyPenalty);
        parts[2] = part(total, r.countySpecialMills, r.countyDiscount, r.countyPenalty);
        parts[3] = part(total, r.twpMills, r.twpDiscount, r.twpPenalty);
        parts[4] = part(total, r.spec1Mills, r.twpDiscount, r.twpPenalty);
        parts[5] = part(total, r.spec2Mills, r.twpDiscount, r.twpPenalty);
        // parts[6], the third municipal special, stays 0: the township has two.
        // The school face is net of the exclusion; the exclusion's own totals are kept beside it.
        exc = fromFace(faceAmount(p.hs + p.fs, r.schoolMills), r.schoolDiscount, r.schoolPenalty);
        // The school face is the face on the total minus the face on the exclusion, each rounded
        // to cents separately.
        parts[7] = fromFace(faceAmount(total, r.schoolMills) - exc.face, r.schoolDiscount, r.schoolPenalty);
        parts[8] = part(total, r.schoolSpecialMills, r.schoolDiscount, r.schoolPenalty);

        // Installments belong to one body: in the main edition thirds of the
        // municipal total, in the school edition of the school total (School
        // and Sch1Face), each cut to cents; leftover cents go to the first,
        // then the second.
        const bool school = edition == Edition::School;
        const Money total = school ? parts[7].face + parts[8].face
                                   : parts[3].face + parts[4].face + parts[5].face + parts[6].face;
        // Money's raw unit is ten-thousandths of a dollar, so dividing by 100 gives cents. With
        // 1001 cents, the installments are 334, 334 and 333.
        const qint64 totalCents = total.raw() / 100;
        for (int i = 0; i < 3; ++i) {
            qint64 cents = totalCents / 3 + (i < totalCents % 3 ? 1 : 0);
            installment[i] = Money::fromCents(cents);
            penInstallment[i] = penaltyTotal(installment[i], school ? r.schoolPenalty : r.twpPenalty);
        }
    }
    // Nine parts of three values each fill the 27 columns from County through PSch1Face.
    for (const Part &pt : parts) v << pt.face << pt.disc << pt.pen;
    for (const Money &m : installment) v << m;
    for (const Money &m : penInstallment) v << m;

    // Exempt bills get "X" in the three pay flags, CPayFlag, TPayFlag and SPayFlag.
    const char *pay = p.exempt ? "X" : " ";
    const bool excluded = p.hs + p.fs > 0;
    // HFFlag carries "A" when either exclusion is present; H and F mark which exclusion applies.
    v << " " << pay << pay << pay << " " << " " << " " << " " << " "
      << " " << " " << kTaxYear << mapRef.c_str() << "" << (excluded ? "A" : " ") << ""
      << numberText(p.mortgageCo).c_str()
      << (p.hs > 0 ? "H" : " ") << (p.fs > 0 ? "F" : " ") << static_cast<double>(p.hs) << static_cast<double>(p.fs)
      << exc.face << exc.disc << exc.pen;
    v.endRow();
}

} // namespace

int nonTaxableCount(int bills)
{
    // Fewer than 10 bills get none. Otherwise it is one per hundred, at least one: 150 bills gives
    // 1, and 250 gives 2.
    return bills < 10 ? 0 : std::max(1, bills / 100);
}

QStringList masterColumns()
{
    return {"District", "Ward", "Control", "BillNo", "Name", "Map", "Map3", "Map4", "Map5", "CoOwner",
            "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2", "Desc1", "Desc2", "Desc3", "Acreage",
            "LandUse", "LDesc", "Trailer", "Assland", "AssImpr", "AssTotal", "MVLand", "MVImpr", "DeedBook", "DeedPage",
            "County", "DCounty", "PCounty", "Library", "DLibrary", "PLibrary", "C1Face", "DC1Face", "PC1Face",
            "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face", "PS2Face",
            "S3Face", "DS3Face", "PS3Face", "School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face",
            "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
            "AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "CAddrFlag", "BankFlag",
            "SecondNotice", "Exempt", "TaxYear", "MapRef", "Lot1", "HFFlag", "Defaulted", "MortgageCoID",
            "HomesteadFlag", "FarmsteadFlag", "HSExclusion", "FSExclusion", "ExcFace", "DExcFace", "PExcFace"};
}

namespace {
// Rounds num/den ten-thousandths to whole cents, half up; num and den are not negative.
Money cents(qint64 num, qint64 den)
{
    // Adding half a cent before dividing rounds half up. Example: 150000 assessed at 12345 gives
    // num 1851750000 over den 1000, so (1851750000 + 50000) / 100000 = 18518 cents, or $185.18.
    return Money::fromCents((num + den * 50) / (den * 100));
}
}

Money faceAmount(qint64 assessed, qint64 millsE4)
{
    // assessed dollars x (millsE4 / 10000) / 1000 = assessed x millsE4 / 1000 ten-thousandths
    return cents(assessed * millsE4, 1000);
}

Money discountTotal(Money face, qint64 percentE4)
{
    // A percentE4 of 1000000 is 100%. At 20000 (2%), a $185.18 face becomes 185.18 × 0.98 =
    // 181.4764, which rounds to $181.48.
    return cents(face.raw() * (1000000 - percentE4), 1000000);
}

Money penaltyTotal(Money face, qint64 percentE4)
{
    return cents(face.raw() * (1000000 + percentE4), 1000000);
}

void writeBills(const QSqlDatabase &db, int bills, Edition edition)
{
    const SampleRates &r = sampleRates();
    SplitMix64 rng(kSeed);
    std::vector<Parcel> parcels(static_cast<size_t>(bills));

    // Parcels in map order: sheets of the township's map, lots along each sheet.
    const int perSheet = std::max(40, (bills + 899) / 900);
    int lot = 0;
    for (int i = 0; i < bills; ++i) {
        Parcel &p = parcels[static_cast<size_t>(i)];
        if (i % perSheet == 0) lot = 0;
        // Lots advance by 1 to 3, leaving gaps in the numbering. A 4% chance adds a letter, which
        // makes map5 five characters long.
        lot += static_cast<int>(rng.between(1, 3));
        p.map4.number(i / perSheet + 1, 3);
        p.map5.number(lot, 4);
        if (rng.percent(4)) p.map5.append(char('A' + rng.below(3)));
        // An affine map of the index onto 100000..999999 keeps control numbers unique.
        p.control.number(100000 + (static_cast<qint64>(i) * 378551 + 48271) % 900000);
    }

    // Exempt parcels are spread over the map.
    const int exemptCount = nonTaxableCount(bills);
    // A parcel already marked is drawn again. This ends because at most one parcel in a hundred is
    // marked.
    for (int marked = 0; marked < exemptCount;) {
        Parcel &p = parcels[rng.below(static_cast<std::uint64_t>(bills))];
        if (p.exempt) continue;
        p.exempt = true;
        ++marked;
    }

    for (Parcel &p : parcels) {
        // Each parcel's draws follow a fixed order: use, owner, description, exclusion. The map
        // and exempt draws all come before any of them.
        p.use = p.exempt ? &kExemptUses[rng.below(std::size(kExemptUses))] : &drawUse(rng);
        nameOwner(rng, p);
        describe(rng, p);
        exclusion(rng, p, r);
    }
    // The first two homes make sure even a small sample holds an apostrophe
    // in a name and a city of the full 35 characters.
    int homes = 0;
    for (Parcel &p : parcels) {
        if (p.exempt || !isCode(p, "100")) continue;
        // Both overrides come after every draw, so they change no other parcel. They apply only
        // when such taxable homes exist.
        if (homes++ == 0) {
            p.name = "O'NEIL PATRICK J";
            p.coOwner = "O'NEIL MAUREEN T";
        } else {
            p.city = kAway[kLongCity].city;
            p.zip = kAway[kLongCity].zip;
            break;
        }
    }

    // Bills are numbered in owner-name order, the non-taxable ones after them in map order.
    std::vector<Parcel *> taxable, exempt;
    for (Parcel &p : parcels) (p.exempt ? exempt : taxable).push_back(&p);
    // The sort is stable and compares name bytes, so equal names keep their map order.
    std::stable_sort(taxable.begin(), taxable.end(),
                     [](const Parcel *a, const Parcel *b) { return a->name.view() < b->name.view(); });
    // Taxable numbers are right-aligned in five characters, as in "    1". Exempt ones become
    // "X0001" and onward.
    for (size_t i = 0; i < taxable.size(); ++i) taxable[i]->billNo.number(qint64(i + 1), 5, ' ');
    for (size_t i = 0; i < exempt.size(); ++i) exempt[i]->billNo.append('X').number(qint64(i + 1), 4);

    // All taxable rows are written first, then the exempt ones, each group in its bill-number
    // order.
    RowWriter master(db, "TCMaster", masterColumns());
    for (const Parcel *p : taxable) writeMaster(master, *p, r, edition);
    for (const Parcel *p : exempt) writeMaster(master, *p, r, edition);
}

} // namespace sampledb
