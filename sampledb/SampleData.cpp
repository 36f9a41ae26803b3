/*
 * Fills the databases with invented rows, combining fixed word lists by row number and by draws
 * from one SampleRandom. Each public function opens a writer, creates its tables, inserts the rows
 * and ends with Finish. The sample and the large database share the row writers, whose `sample`
 * flag chooses between small, readable data and data that repeats and is numbered. The generator
 * passes through the writers in turn, so a draw added, removed or moved changes the rows after it.
 * Values go in by position, so a row must list them in the field order of SampleSchema.cpp. Orders
 * find their customers and employees by number formulas, not by reading rows back.
 */
#include "sampledb/SampleData.h"

#include <cmath>

#include "platform/data/DateTime.h"
#include "platform/graphics/BmpCodec.h"
#include "sampledb/SampleWriter.h"
#include "sampledb/Portrait.h"
#include "sampledb/SampleRandom.h"

namespace {
using Row = std::vector<Variant>;
using Words = std::vector<String>;

// The list lengths matter: 20 first words and 12 second words, stepped together by CompanyName,
// give 60 different pairs before one comes back. A changed length changes that period.
const Words kCompanyFirst = {"Amber", "Blue", "Cedar", "Coral", "Driftwood", "Granite", "Harbor", "Juniper",
                             "Kestrel", "Lantern", "Maple", "Northgate", "Orchid", "Pinecrest", "Quarry",
                             "Redwood", "Saltmarsh", "Tidewater", "Upland", "Willow"};
const Words kCompanySecond = {"Reef", "Anchor", "Marlin", "Gull", "Pearl", "Lagoon", "Keel", "Beacon",
                              "Compass", "Current", "Otter", "Heron"};
const Words kCompanyKind = {"Supply", "Outfitters", "Traders", "Sports", "Marine", "Gear", "Divers", "Co."};
const Words kStreets = {"Harbour Rd", "Mill Lane", "Oak Street", "Bay Avenue", "Station Rd", "Quay Street",
                        "Cliff Walk", "Market Sq", "Ridge Way", "Lighthouse Rd"};
// An empty State means the place has none, and the writers of customers and orders store null for
// it. Prefix is text, since it may begin with a zero, as "07" does.
struct Place {
    const char* City;
    const char* State;
    const char* Country;
    const char* Prefix;
};
// The first three places must stay ones with a two-letter state: WriteClients picks among these
// three alone, and the clients' STATE field is two characters wide.
const std::vector<Place> kPlaces = {
    {"Hilo", "HI", "US", "808"},          {"Key West", "FL", "US", "305"},      {"Monterey", "CA", "US", "831"},
    {"Nassau", "New Providence", "Bahamas", "242"}, {"Limassol", "", "Cyprus", "357"},
    {"Split", "", "Croatia", "385"},      {"Cairns", "QLD", "Australia", "07"}, {"Bergen", "", "Norway", "47"},
    {"Valletta", "", "Malta", "356"},     {"Galway", "", "Ireland", "091"},     {"Hamilton", "", "Bermuda", "441"},
    {"Victoria", "BC", "Canada", "250"},
};
// The longest first name has 7 letters. With a space and a last name cut to 12 it makes exactly
// the 20 characters of the contact fields, so a longer first name needs a shorter cut.
const Words kFirstNames = {"Ada", "Boris", "Clara", "Dmitri", "Elena", "Felix", "Greta", "Hugo", "Irina",
                           "Jonas", "Katya", "Leon", "Mira", "Nikolai", "Olga", "Pavel", "Rosa", "Stefan",
                           "Tamara", "Viktor", "Wanda", "Yuri", "Zoe", "Anton", "Bella", "Oskar"};
// No last name begins with Q or X, so those letters list nobody; one begins
// with a small letter, which a case-sensitive filter leaves out.
const Words kLastNames = {"Abbott", "Arden", "Baranov", "Bexley", "Carver", "Dalton", "Drummond", "Ellery",
                          "Fairlie", "Fonseca", "Garnet", "Hollis", "Ingram", "Jarvis", "Kellan", "Korolev",
                          "Lindqvist", "Lorne", "Marsh", "Moreau", "Novak", "Orlova", "Pryor", "Gresham",
                          "Radley", "Sorokin", "Stroud", "Tallis", "Ulman", "Varga", "Whitlow", "Yates",
                          "Zelenko", "Ashby", "Brandt", "Coombe", "Dunmore", "Esterly", "van Berkel", "Harrow",
                          "Pemberton", "Rusk"};
// The longest entries, "Courier" and "US Mail", fill the 7 characters of ShipVIA. Terms and
// PaymentMethod are as tight, with 6 and 7, and these words are written without a cut.
const Words kShipVia = {"UPS", "DHL", "FedEx", "Courier", "US Mail"};
const Words kTerms = {"Net 30", "Net 60", "FOB", "COD"};
const Words kPayments = {"Credit", "Check", "Cash", "COD", "Invoice"};
const Words kOccupations = {"Engineer", "Teacher", "Architect", "Pharmacist", "Pilot", "Librarian",
                            "Veterinarian", "Shipwright", "Photographer", "Surveyor"};
// Twelve entries, a number that shares no factor with the steps 5 and 7 used in WriteClients. That
// keeps a client's interests from repeating; a list of 14, say, would break it.
const Words kInterests = {"Sailing", "chess", "old maps", "gardening", "jazz records", "mountain hiking",
                          "astronomy", "ceramics", "birdwatching", "cycling", "woodcarving", "film history"};
const Words kRisks = {"LOW", "MEDIUM", "HIGH"};
const Words kObjectives = {"Growth", "Income", "Capital", "Balanced"};

// One row of the Country table, its members in the order of the table's fields.
struct CountryRow {
    const char* Name;
    const char* Capital;
    const char* Continent;
    double Area;        // square kilometres, rounded
    double Population;  // rounded
};
const std::vector<CountryRow> kCountries = {
    {"Argentina", "Buenos Aires", "South America", 2780400, 45000000},
    {"Bolivia", "Sucre", "South America", 1098581, 11800000},
    {"Brazil", "Brasilia", "South America", 8515767, 212000000},
    {"Canada", "Ottawa", "North America", 9984670, 38000000},
    {"Chile", "Santiago", "South America", 756102, 19000000},
    {"Colombia", "Bogota", "South America", 1141748, 50000000},
    {"Cuba", "Havana", "North America", 109884, 11300000},
    {"Ecuador", "Quito", "South America", 283561, 17600000},
    {"El Salvador", "San Salvador", "North America", 21041, 6500000},
    {"Guyana", "Georgetown", "South America", 214969, 790000},
    {"Jamaica", "Kingston", "North America", 10991, 2900000},
    {"Mexico", "Mexico City", "North America", 1964375, 126000000},
    {"Nicaragua", "Managua", "North America", 130373, 6600000},
    {"Paraguay", "Asuncion", "South America", 406752, 7100000},
    {"Peru", "Lima", "South America", 1285216, 33000000},
    {"Suriname", "Paramaribo", "South America", 163820, 590000},
    {"United States", "Washington", "North America", 9833517, 331000000},
    {"Uruguay", "Montevideo", "South America", 176215, 3500000},
    {"Venezuela", "Caracas", "South America", 916445, 28000000},
};

// Gives ISO text for a date with a time, midnight unless told otherwise, the seconds zero. The
// callers keep the day at 28 or below, so that it exists in every month.
String DateTime(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTimeToIso(EncodeDateTime({year, month, day, hour, minute, 0}));
}

// The date alone, for the ftDate fields of clients; the ftDateTime fields take DateTime's text.
String DateOf(int year, int month, int day) { return DateToIso(EncodeDate(year, month, day)); }

// A day between two years, from the generator.
String RandomDate(SampleRandom& r, int fromYear, int toYear, bool withTime) {
    // Days stop at 28 so that February needs no special case. The time is drawn only when it is
    // wanted, from 8:00 to 17:45 in quarter hours, so the two forms use up different numbers of
    // draws.
    const int y = r.Between(fromYear, toYear), m = r.Between(1, 12), d = r.Between(1, 28);
    return withTime ? DateTime(y, m, d, r.Between(8, 17), r.Below(4) * 15) : DateTime(y, m, d);
}

// At most 12 characters with a three-character prefix, such as 808-042-0007. That is the full
// width of the clients' TELEPHONE field, and the zero padding keeps the groups the same length.
String Phone(SampleRandom& r, const Place& p) {
    return Format("%s-%03d-%04d", p.Prefix, r.Below(1000), r.Below(10000));
}

// Rounds to two decimals, so 1234.5678 becomes 1234.57. Amounts are rounded again after a
// calculation, because tax brings in further decimals.
double Cents(double value) { return std::round(value * 100) / 100; }

// Company names, each once, at most 30 characters.
// The company field's width: a server refuses a longer name.
constexpr size_t kCompanyWidth = 30;

// The first two words come from i alone: 0 gives "Amber Gull", 1 gives "Blue Otter". Since 7 and
// 12 share no factor, the pair repeats only after 60 values of i, more than the sample's 55
// customers. The third word is drawn at random, so it can't be counted on to tell names apart.
String CompanyName(SampleRandom& r, int i) {
    const String name = kCompanyFirst[static_cast<size_t>(i) % kCompanyFirst.size()] + " " +
                        kCompanySecond[static_cast<size_t>(i * 7 + 3) % kCompanySecond.size()] + " " + r.Pick(kCompanyKind);
    return name.substr(0, kCompanyWidth);
}

// The one formula for customer numbers, used for both the customers and their orders. The sample's
// run from 1200 to 1902, and kOrphanCustNo is not among them.
double CustNoOf(int i) { return 1200 + i * 13; }

// "name n" within `width` characters, the name cut short to leave room for the number.
String Numbered(const String& name, int number, size_t width) {
    // The number is kept whole and the name gives way: a 28-character name with 416 keeps 26
    // characters and gets the 4 of " 416", making 30. The suffix must not be longer than `width`,
    // since the subtraction is unsigned.
    const String suffix = " " + IntToStr(number);
    return name.substr(0, width - suffix.size()) + suffix;
}

// Sample customers take their plain company name. In a large table the name restarts every 240
// rows and carries the round's number, so row 500 uses name 20 with the number 2. A missing suite
// or state is stored as null, while a missing tax rate is stored as 0.
void WriteCustomers(SampleWriter& out, int count, SampleRandom& r, bool sample) {
    const TSampleTable& t = SampleTable("customer");
    for (int i = 0; i < count; ++i) {
        const Place& p = r.Pick(kPlaces);
        out.Insert(t, {CustNoOf(i), sample ? CompanyName(r, i) : Numbered(CompanyName(r, i % 240), i / 240, kCompanyWidth),
                       Format("%d %s", r.Between(1, 480), r.Pick(kStreets).c_str()),
                       r.Below(4) == 0 ? Variant(Format("Suite %d", r.Between(100, 900))) : Variant(), p.City,
                       *p.State ? Variant(p.State) : Variant(), Format("%05d", r.Below(100000)), p.Country,
                       Phone(r, p), Phone(r, p), r.Below(3) == 0 ? Variant(Cents(r.Between(0, 900) / 100.0)) : Variant(0.0),
                       r.Pick(kFirstNames) + " " + r.Pick(kLastNames).substr(0, 12),
                       RandomDate(r, 1988, 1995, true)});
    }
}

void WriteOrders(SampleWriter& out, int count, int customers, int employees, SampleRandom& r, bool sample) {
    const TSampleTable& t = SampleTable("orders");
    // The sample's orders draw from the first 48 customers only, which leaves the last 7 without
    // any. In a large table every customer can be drawn.
    const int ordering = sample ? customers - kCustomersWithoutOrders : customers;
    for (int i = 0; i < count; ++i) {
        // Exactly one sample order, the middle one (i = 102 of 205, OrderNo 1105), names a
        // customer that does not exist. The tables are created without foreign keys, so the row is
        // accepted.
        const bool orphan = sample && i == count / 2;
        const double custNo = orphan ? kOrphanCustNo : CustNoOf(r.Below(ordering));
        const Place& p = r.Pick(kPlaces);
        // The sale day stops at 20 because shipping adds up to 8 days: at most the 28th, still in
        // the same month and valid in February.
        const int year = r.Between(1988, 1995), month = r.Between(1, 12), day = r.Between(1, 20);
        const double items = Cents(r.Between(500, 6000000) / 100.0);
        const double tax = r.Below(3) == 0 ? 0 : r.Between(2, 9);
        const double freight = Cents(r.Between(0, 40000) / 100.0);
        // Tax applies to the items and not to the freight: items 1000, tax 5 and freight 20 give
        // 1070. About one order in five is stored with 0 paid instead of this total.
        const double total = Cents(items * (1 + tax / 100) + freight);
        // The employee number must follow the numbering in WriteEmployees: steps of 3 from 2 in
        // the sample (2 to 125), steps of 1 in a large table. Change both together, or orders will
        // name employees who are not there.
        out.Insert(t, {1003.0 + i, custNo, DateTime(year, month, day, r.Between(8, 17)),
                       DateTime(year, month, day + r.Between(1, 8)), 2 + r.Below(employees) * (sample ? 3 : 1),
                       r.Pick(kFirstNames) + " " + r.Pick(kLastNames).substr(0, 12),
                       Format("%d %s", r.Between(1, 480), r.Pick(kStreets).c_str()), Variant(), p.City,
                       *p.State ? Variant(p.State) : Variant(), Format("%05d", r.Below(100000)), p.Country,
                       Phone(r, p), r.Pick(kShipVia), Format("PO-%05d", r.Below(100000)), r.Pick(kTerms),
                       r.Pick(kPayments), items, tax, freight, r.Below(5) == 0 ? 0.0 : total});
    }
}

void WriteEmployees(SampleWriter& out, int count, SampleRandom& r, bool sample) {
    const TSampleTable& t = SampleTable("employee");
    for (int i = 0; i < count; ++i) {
        // The sample has as many employees as there are last names, 42, so each name appears once.
        // A large table draws the names and adds a number from 0 to 96, as in "Marsh12", to get
        // more different ones.
        const String last = sample ? kLastNames[static_cast<size_t>(i) % kLastNames.size()]
                                   : kLastNames[static_cast<size_t>(r.Below(static_cast<int>(kLastNames.size())))] +
                                         IntToStr(i % 97);
        // A spread from 15 000 to 120 000, in steps of ten.
        const double salary = std::round((15000 + 105000.0 * std::pow(r.Below(1000) / 1000.0, 1.6)) / 10) * 10;
        out.Insert(t, {sample ? 2 + i * 3 : 2 + i, last.substr(0, 20), r.Pick(kFirstNames),
                       Format("%d", r.Between(100, 999)), RandomDate(r, 1987, 1995, false), salary});
    }
}

// Draws nothing from the generator, so the rows are the same in both databases and the place of
// this call does not affect the others.
void WriteCountries(SampleWriter& out) {
    const TSampleTable& t = SampleTable("Country");
    for (const CountryRow& c : kCountries) out.Insert(t, {c.Name, c.Capital, c.Continent, c.Area, c.Population});
}

// Whether the client has a photo. Each of the sample's twelve has one but
// the fifth; in a large table only the first twelve of every thousand and
// the last twelve do, as the sample's twelve, so that the file stays some
// tens of megabytes and the rows a navigator meets first and last are like
// the sample's.
bool HasPhoto(int i, int count, bool sample) {
    // Any twelve rows in succession include exactly one whose number leaves 4 when divided by 12,
    // so each such group has eleven photos. Rows 1000 to 1011 lack one at 1000 itself. With fewer
    // than twelve rows the last test holds for all of them.
    const bool likeTheSample = sample || i % 1000 < kSampleClients || i >= count - kSampleClients;
    return likeTheSample && i % kSampleClients != 4;
}

// The sample's clients, or many more, each with one of the twelve portraits
// (a large table's clients share them, client i showing portrait i mod 12).
void WriteClients(SampleWriter& out, int count, SampleRandom& r, bool sample) {
    const TSampleTable& t = SampleTable("clients");
    std::vector<TBytes> portraits;
    // The twelve pictures are drawn and encoded once, before the loop, and then reused, however
    // many clients there are.
    for (int k = 0; k < kSampleClients; ++k) portraits.push_back(EncodeBmp(DrawPortrait(k)));
    for (int i = 0; i < count; ++i) {
        const int k = i % kSampleClients;  // the sample client it takes after
        const Place& p = kPlaces[static_cast<size_t>(k) % 3];  // the clients live in the states
        String interests;
        // Client 1 starts at entry 5 and steps by 7, wrapping at 12: "mountain hiking", "Sailing",
        // "ceramics". The closing sentence takes 79 characters, so a list longer than 41 gets it
        // cut at the field's 120.
        for (int n = 0, words = r.Between(2, 4); n < words; ++n)
            interests += (n ? ", " : "") + kInterests[static_cast<size_t>(k * 5 + n * 7) % kInterests.size()];
        interests += ". Likes long weekends by the sea and reads about anything with an engine in it.";
        // One client without a photo and one without interests: empty fields show as empty.
        const bool photo = HasPhoto(i, count, sample), noInterests = k == 7;
        out.Insert(t, {kLastNames[static_cast<size_t>(i * 3 + 1) % kLastNames.size()].substr(0, 20),
                       kFirstNames[static_cast<size_t>(i * 5 + 2) % kFirstNames.size()], 1000.0 + i * 111,
                       Format("%d %s", r.Between(1, 480), r.Pick(kStreets).c_str()), p.City, p.State,
                       Format("%05d", r.Below(100000)), Format("%s-%03d-%04d", p.Prefix, r.Below(1000), r.Below(10000)),
                       DateOf(r.Between(1985, 1995), r.Between(1, 12), r.Between(1, 28)),
                       static_cast<double>(r.Between(100000000, 899999999)),
                       photo ? Variant(Format("client%02d.bmp", k + 1)) : Variant(),
                       DateOf(r.Between(1930, 1970), r.Between(1, 12), r.Between(1, 28)), r.Pick(kRisks),
                       r.Pick(kOccupations), r.Pick(kObjectives),
                       noInterests ? Variant() : Variant(interests.substr(0, 120)),
                       photo ? Variant(portraits[static_cast<size_t>(k)]) : Variant()});
    }
}
}  // namespace

// The fixed seed settles the sequence of draws, so another seed means other rows. Every table is
// created before the first insert.
void WriteSampleDatabase(const String& path) {
    const auto writer = OpenSampleWriter(path);
    SampleWriter& out = *writer;
    for (const TSampleTable& t : SampleTables()) out.Create(t);
    SampleRandom r(1995);
    WriteCustomers(out, kSampleCustomers, r, true);
    WriteOrders(out, kSampleOrders, kSampleCustomers, kSampleEmployees, r, true);
    WriteEmployees(out, kSampleEmployees, r, true);
    WriteCountries(out);
    WriteClients(out, kSampleClients, r, true);
    out.Finish();
}

// Uses no random numbers: three fixed rows with the IDs 1 to 3, in a table that is not part of
// SampleTables.
void WritePeopleDatabase(const String& path) {
    const auto writer = OpenSampleWriter(path);
    SampleWriter& out = *writer;
    out.Create(PeopleTable());
    const std::vector<std::pair<const char*, const char*>> people = {
        {"Анна", "Соколова"}, {"Илья", "Громов"}, {"Вера", "Лукина"}};
    int id = 1;
    for (const auto& [name, surname] : people) out.Insert(PeopleTable(), {id++, name, surname});
    out.Finish();
}

// Runs the same steps as the sample with its own seed and the caller's row counts. Orders must be
// given the same customer and employee counts as the tables themselves, since their numbers are
// drawn from those ranges.
void WriteLargeDatabase(const String& path, const TLargeSizes& sizes) {
    const auto writer = OpenSampleWriter(path);
    SampleWriter& out = *writer;
    for (const TSampleTable& t : SampleTables()) out.Create(t);
    SampleRandom r(2024);
    WriteCustomers(out, sizes.Customers, r, false);
    WriteOrders(out, sizes.Orders, sizes.Customers, sizes.Employees, r, false);
    WriteEmployees(out, sizes.Employees, r, false);
    WriteCountries(out);
    WriteClients(out, sizes.Clients, r, false);
    out.Finish();
}
