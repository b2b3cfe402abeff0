# perl safe_name.pl NAME FALLBACK: prints the name a file taken from outside input is written
# under, as the reader names such files: the last path component without blanks around it;
# control characters (C0, DEL, C1 as a UTF-8 character or as a lone byte) and leading dots
# made "_"; cut to 255 bytes at a character's end, keeping an extension of up to 16 bytes;
# FALLBACK when nothing is left, the name is dots only, or it is one of the reader's own
# files (tolvar.usr, TOLVAR.IDX, TOL-TEMP.*, letter case ignored).
#  perl safe_name.pl --shown TEXT: the text with its control characters made "_", for
# messages that name what the user gave.
use strict;
use warnings;

my $max_bytes = 255;
my $kept_extension = 16;

# One well-formed UTF-8 character, else one byte.
my $character = qr/
    [\x00-\x7F] | [\xC2-\xDF][\x80-\xBF] | \xE0[\xA0-\xBF][\x80-\xBF]
  | [\xE1-\xEC\xEE\xEF][\x80-\xBF]{2} | \xED[\x80-\x9F][\x80-\xBF]
  | \xF0[\x90-\xBF][\x80-\xBF]{2} | [\xF1-\xF3][\x80-\xBF]{3} | \xF4[\x80-\x8F][\x80-\xBF]{2}
  | [\x80-\xFF]
/x;

sub characters {
  my ($text) = @_;
  my @found = $text =~ /($character)/gs;
  return map { /^(?:[\x00-\x1F\x7F\x80-\x9F]|\xC2[\x80-\x9F])$/ ? '_' : $_ } @found;
}

sub safe_name {
  my ($name, $fallback) = @_;
  $name =~ s/^.*[\/\\]//s;
  $name =~ s/^ +| +\z//g;
  return $fallback if $name =~ /^\.*\z/;
  my @chars = characters($name);
  for (@chars) { last if $_ ne '.'; $_ = '_'; }
  my $safe = join '', @chars;
  if (length $safe > $max_bytes) {
    my $dot = rindex $safe, '.';
    my $extension = $dot >= 0 && length($safe) - $dot <= $kept_extension ? substr($safe, $dot) : '';
    my $cut = '';
    for (@chars) {
      last if length($cut) + length($_) + length($extension) > $max_bytes;
      $cut .= $_;
    }
    $safe = $cut . $extension;
  }
  return $fallback if $safe =~ /^(?:tolvar\.usr|tolvar\.idx|tol-temp\..*)\z/si;
  return $safe;
}

if (@ARGV == 2 && $ARGV[0] eq '--shown') {
  print join '', characters($ARGV[1]);
} elsif (@ARGV == 2) {
  print safe_name(@ARGV);
} else {
  die "usage: perl safe_name.pl NAME FALLBACK | --shown TEXT\n";
}
