package android.app;

/** Picks the day after the one it opens on, as soon as it is shown. */
public class DatePickerDialog {
  public interface OnDateSetListener {
    void onDateSet(Object view, int year, int month, int dayOfMonth);
  }

  public static volatile String shownOn = "";
  private final OnDateSetListener listener;
  private final int year, month, day;

  public DatePickerDialog(Object context, int theme, OnDateSetListener listener, int year, int month, int day) {
    this.listener = listener;
    this.year = year;
    this.month = month;
    this.day = day;
  }

  public void show() {
    shownOn = Thread.currentThread().getName();
    listener.onDateSet(null, year, month, day + 1);
  }
}
