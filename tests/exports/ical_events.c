/* Reads an iCalendar file with libical's parser and prints one line per event,
   "UID<TAB>YYYYMMDD<TAB>SUMMARY<TAB>alarm trigger in seconds or -", for the export
   check to compare. Exits 1 when libical reports any error or finds no calendar. */
#include <libical/ical.h>

#include <stdio.h>
#include <stdlib.h>

/* Loads the whole file into memory, has libical parse it, and walks the calendar's events,
   printing a tab-separated line for each. The calendar is checked for errors before the walk, so
   nothing is printed for one that fails; an error found in a single event only changes the exit
   status. The column after the date says "date" or "time", depending on whether the start has a
   time of day. */
static char* readFile(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return NULL;
    size_t capacity = 1 << 16, length = 0;
    /* The extra byte, kept at every growth, leaves room for the terminating NUL when the buffer is
       exactly full. */
    char* text = malloc(capacity + 1);
    size_t got;
    /* The buffer is doubled as soon as it is full, so the size asked for is never zero, which
       would look like the end of the file. */
    while (text && (got = fread(text + length, 1, capacity - length, file)) > 0) {
        length += got;
        if (length == capacity) {
            capacity *= 2;
            /* The old block is still allocated when realloc fails, so its pointer is kept until
               the result is known. */
            char* grown = realloc(text, capacity + 1);
            if (!grown) {
                free(text);
                text = NULL;
            }
            text = grown;
        }
    }
    fclose(file);
    if (text)
        text[length] = '\0';
    return text;
}

/* The parser records bad lines in the components instead of giving up, so a calendar that was
   returned still has to be asked for errors. */
static int hasErrors(icalcomponent* component)
{
    if (icalcomponent_count_errors(component) > 0)
        return 1;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: ical_events FILE.ics\n");
        return 2;
    }
    char* text = readFile(argv[1]);
    if (!text) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    icalcomponent* calendar = icalparser_parse_string(text);
    /* The components hold their own copies of the text. */
    free(text);
    if (!calendar || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        fprintf(stderr, "libical found no calendar (%s)\n", icalerror_strerror(icalerrno));
        return 1;
    }
    if (hasErrors(calendar)) {
        fprintf(stderr, "libical reports errors in the calendar\n");
        icalcomponent_free(calendar);
        return 1;
    }
    int status = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        if (hasErrors(event))
            status = 1;
        struct icaltimetype start = icalcomponent_get_dtstart(event);
        const char* uid = icalcomponent_get_uid(event);
        const char* summary = icalcomponent_get_summary(event);
        char trigger[32] = "-";
        /* This search moves the event's own iterator, not the calendar's, so the outer loop keeps
           its place. */
        icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        if (alarm) {
            icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
            if (property) {
                struct icaltriggertype value = icalproperty_get_trigger(property);
                /* A trigger before the start is negative: one day ahead prints -86400. */
                snprintf(trigger, sizeof trigger, "%d", icaldurationtype_as_int(value.duration));
            }
        }
        printf("%s\t%04d%02d%02d\t%s\t%s\t%s\n", uid ? uid : "", start.year, start.month, start.day,
               start.is_date ? "date" : "time", summary ? summary : "", trigger);
    }
    icalcomponent_free(calendar);
    return status;
}
