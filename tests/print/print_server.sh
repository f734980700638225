# Sourced by the printing scripts: a CUPS print server of their own, with one
# PDF queue, that no other program sees and that goes away at the end.
# Needs root (the PDF backend refuses to run otherwise). Call
# start_print_server FOLDER; it sets and exports CUPS_SERVER, and sets
# print_queue (the queue's name) and print_output (where its PDFs land).
# stop_print_server ends it and removes the one file it made outside FOLDER.

# cupsd and lpadmin live in /usr/sbin, which the PATH of a shell opened with
# a plain "su" lacks.
PATH=$PATH:/usr/sbin:/sbin

print_server_pid=
print_queue=
print_output=
print_server_config=

start_print_server() {
    local root=$1
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: a print server of its own needs root (the PDF backend refuses to run otherwise)"
        return 77
    fi
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    if ! command -v cupsd >/dev/null 2>&1 || ! command -v lpadmin >/dev/null 2>&1 ||
        [ ! -x /usr/lib/cups/backend/cups-pdf ] || [ ! -f "$ppd" ]; then
        echo "SKIP: cups or printer-driver-cups-pdf is missing (scripts/install-deps.sh test installs them)"
        return 77
    fi
    # One name per run, so that runs side by side never meet.
    print_queue=zw_test_$$_$RANDOM
    print_output=$root/pdf
    mkdir -p "$root/etc/ppd" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" \
        "$print_output" "$root/pdf-spool"
    # The server drops to lp for filters; it must reach the folders.
    chmod 755 "$root" "$root/spool" "$root/spool/tmp" "$root/pdf-spool"
    chmod 777 "$print_output" "$root/pdf-spool"
    cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
SystemGroup root
CONF
    # The PDF backend reads the settings of the device cups-pdf:/NAME from
    # its folder's cups-pdf-NAME.conf.
    print_server_config=/etc/cups/cups-pdf-$print_queue.conf
    cat >"$print_server_config" <<CONF
Out $print_output
AnonDirName $print_output
Spool $root/pdf-spool
Log $root/log
UserUMask 0000
CONF
    cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
    print_server_pid=$!
    export CUPS_SERVER=$root/cups.sock
    local i
    for ((i = 0; i < 100; i++)); do
        [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! lpadmin -p "$print_queue" -E -v "cups-pdf:/$print_queue" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>"$root/lpadmin.err" &&
        ! lpadmin -p "$print_queue" -E -v "cups-pdf:/$print_queue" -P "$ppd" 2>>"$root/lpadmin.err"; then
        echo "FAIL: the queue could not be made: $(cat "$root/lpadmin.err")" >&2
        return 1
    fi
}

stop_print_server() {
    if [ -n "$print_server_pid" ]; then
        kill "$print_server_pid" 2>/dev/null || true
        wait "$print_server_pid" 2>/dev/null || true
        print_server_pid=
    fi
    if [ -n "$print_server_config" ]; then
        rm -f "$print_server_config"
        print_server_config=
    fi
}
