#!/usr/bin/perl
# Reads a QIF file with Finance::QIF (the reader Perl finance tools use) and
# prints its records as JSON lines: header, date, total, payee, memo, number.
use strict;
use warnings;
use Finance::QIF;
use JSON::PP;
use Encode qw(decode_utf8);

my $qif = Finance::QIF->new(file => $ARGV[0], autodetect => 1);
my $json = JSON::PP->new->canonical->utf8(0);
binmode STDOUT, ':encoding(UTF-8)';
while (my $record = $qif->next) {
    # The file is UTF-8, as it says nowhere: QIF has no place for an encoding.
    my %out = map { $_ => decode_utf8($record->{$_}) } grep { defined $record->{$_} && !ref $record->{$_} } keys %$record;
    print $json->encode(\%out), "\n";
}
